# The wide home's applications beyond the default home's; sourced by
# bench/make-linux-home.sh --wide, which defines put, many, $c (the moved
# cache folder), $kb and $mb. The cleaned locations are listed in
# bench/linux-home-common.sh (wide_locations, wide_kept).

# What an older setup left in ~/.cache before the cache folder was moved: the
# targets read the moved folder instead, so this stays.
many .cache/old-desktop/icons 40 $kb $((20 * kb)) i
put .cache/old-desktop/index.db $((2 * mb))

# Browsers in several channels: the web caches in the cache folder, the
# engine caches in each profile and in the browser's folder.
browser() {
  local folder=$1 profiles=$2 scale=$3 profile
  for profile in $profiles; do
    many "$c/$folder/$profile/Cache/Cache_Data" $((3 * scale)) $kb $((50 * kb))
    many "$c/$folder/$profile/Code Cache/js" "$scale" $kb $((20 * kb))
    many ".config/$folder/$profile/GPUCache" 3 $((8 * kb)) $((200 * kb)) data_
    many ".config/$folder/$profile/Code Cache/wasm" 5 $((10 * kb)) $((100 * kb)) w
    put ".config/$folder/$profile/Preferences" $((30 * kb))
    put ".config/$folder/$profile/History" $mb
    put ".config/$folder/$profile/Login Data" $((60 * kb))
    put ".config/$folder/$profile/Bookmarks" $((20 * kb))
    many ".config/$folder/$profile/Local Storage/leveldb" 4 $kb $((100 * kb))
  done
  put ".config/$folder/Local State" $((40 * kb))
  many ".config/$folder/GrShaderCache" 2 $((50 * kb)) $((600 * kb)) data_
  many ".config/$folder/ShaderCache" 2 $((50 * kb)) $((300 * kb)) data_
  many ".config/$folder/component_crx_cache" 2 $((200 * kb)) $mb crx_
}
browser BraveSoftware/Brave-Browser "Default" 100
browser BraveSoftware/Brave-Browser-Beta "Default" 60
browser BraveSoftware/Brave-Browser-Nightly "Default" 40
browser google-chrome-beta "Default" 60
browser google-chrome-unstable "Default" 40
browser microsoft-edge "Default Profile_1" 60
browser microsoft-edge-beta "Default" 40
browser microsoft-edge-dev "Default" 30
browser vivaldi "Default" 50
browser opera "Default" 30

# Electron editors and apps: their web caches beside their settings.
for app in VSCodium Cursor; do
  many ".config/$app/Cache/Cache_Data" 150 $kb $((20 * kb))
  many ".config/$app/Code Cache/js" 60 $kb $((20 * kb))
  many ".config/$app/CachedData/5e6f7a8b" 40 $((10 * kb)) $((60 * kb)) c
  many ".config/$app/GPUCache" 3 $((8 * kb)) $((60 * kb)) data_
  many ".config/$app/logs/20260101T100000" 10 $kb $((40 * kb)) log
  put ".config/$app/User/settings.json" 2048
  put ".config/$app/User/globalStorage/state.vscdb" $((300 * kb))
done
many .config/discord/Cache/Cache_Data 200 $kb $((30 * kb))
many ".config/discord/Code Cache/js" 40 $kb $((20 * kb))
many .config/discord/GPUCache 3 $((8 * kb)) $((60 * kb)) data_
put .config/discord/settings.json 1024
many ".config/discord/Local Storage/leveldb" 5 $kb $((100 * kb))

# GNOME, KDE and Xfce caches and developer tools in the cache folder.
many "$c/evolution/mail/1a2b/folders" 80 $kb $((30 * kb)) m
many "$c/ksycoca6" 3 $((500 * kb)) $((2 * mb)) ksycoca6_en_
many "$c/plasmashell/qmlcache" 120 $kb $((20 * kb)) q
many "$c/xfce4/desktop" 10 $((20 * kb)) $((200 * kb)) bg
many "$c/gstreamer-1.0" 2 $((200 * kb)) $mb registry.x86_64.
many "$c/babl" 2 $((100 * kb)) $((400 * kb)) babl-fishes-
many "$c/pnpm/metadata/registry.npmjs.org" 80 $kb $((30 * kb)) p
many "$c/pypoetry/cache/repositories/PyPI/_http" 60 $kb $((40 * kb)) /
many "$c/pypoetry/artifacts" 10 $((100 * kb)) $mb a
many "$c/JetBrains/PyCharm2024.2/caches" 150 $kb $((30 * kb)) c
many "$c/JetBrains/PyCharm2024.2/index" 80 $kb $((40 * kb)) i
many "$c/JetBrains/PyCharm2024.2/log" 4 $((10 * kb)) $((200 * kb)) idea.log.

# User data that programs keep in the cache folder: it must stay.
many "$c/ibus/libpinyin" 3 $((100 * kb)) $((900 * kb)) user_
put "$c/sessions/xfce4-session-myhost:0" $((8 * kb))
put "$c/keepassxc/keepassxc.ini" 2048
many "$c/JetBrains/IdeaIC2024.1/LocalHistory" 6 $((50 * kb)) $((400 * kb)) changes.
many "$c/JetBrains/PyCharm2024.2/LocalHistory" 6 $((50 * kb)) $((400 * kb)) changes.
many "$c/pypoetry/virtualenvs/app-Xy12-py3.11/lib/python3.11/site-packages/pkg" 60 $kb $((60 * kb)) m
put "$c/pypoetry/virtualenvs/app-Xy12-py3.11/pyvenv.cfg" 300
many "$c/huggingface/hub/models--bert-base-uncased/blobs" 3 $((4 * mb)) $((9 * mb)) b

# Flatpak applications: each one's cache folder (cache, or .cache for one
# that sees ~/.var/app/<id> as its home) beside its data and settings.
flatpak() {
  local id=$1 count=$2 max=$3
  many ".var/app/$id/cache/${id##*.}" "$count" $kb "$max" f
  many ".var/app/$id/cache/fontconfig" 4 $((10 * kb)) $((60 * kb)) fc-
  put ".var/app/$id/config/${id##*.}/settings.ini" 2048
  many ".var/app/$id/data/${id##*.}" 5 $((10 * kb)) $((300 * kb)) d
}
flatpak org.gimp.GIMP 150 $((60 * kb))
flatpak org.libreoffice.LibreOffice 100 $((40 * kb))
flatpak com.spotify.Client 400 $((200 * kb))
flatpak org.videolan.VLC 60 $((30 * kb))
flatpak org.kde.kdenlive 30 $((2 * mb))
flatpak org.gnome.Builder 120 $((30 * kb))
flatpak com.obsproject.Studio 40 $((30 * kb))
flatpak org.telegram.desktop 80 $((50 * kb))
flatpak com.github.tchx84.Flatseal 10 $((10 * kb))
many .var/app/org.telegram.desktop/data/TelegramDesktop/tdata 30 $((50 * kb)) $((500 * kb)) t
put .var/app/org.gnome.Builder/.local/state/history 4096
many .var/app/com.valvesoftware.Steam/.cache/mesa_shader_cache 100 $kb $((40 * kb)) /
many .var/app/com.valvesoftware.Steam/.local/share/Steam/appcache/httpcache 100 $kb $((20 * kb)) /
put .var/app/com.valvesoftware.Steam/.local/share/Steam/config/config.vdf $((10 * kb))
many .var/app/com.valvesoftware.Steam/.local/share/Steam/steamapps/common/Game2 4 $((2 * mb)) $((4 * mb)) pak
# Browsers and editors in their Flatpak shapes.
many .var/app/org.mozilla.firefox/cache/mozilla/firefox/x1y2.default-release/cache2/entries 300 $kb $((40 * kb)) E
put .var/app/org.mozilla.firefox/.mozilla/firefox/x1y2.default-release/places.sqlite $((4 * mb))
put .var/app/org.mozilla.firefox/.mozilla/firefox/x1y2.default-release/logins.json 4096
many .var/app/com.google.Chrome/cache/google-chrome/Default/Cache/Cache_Data 200 $kb $((50 * kb))
many .var/app/com.google.Chrome/config/google-chrome/Default/GPUCache 3 $((8 * kb)) $((200 * kb)) data_
put .var/app/com.google.Chrome/config/google-chrome/Default/Preferences $((30 * kb))
put ".var/app/com.google.Chrome/config/google-chrome/Default/Login Data" $((60 * kb))
many .var/app/com.brave.Browser/cache/BraveSoftware/Brave-Browser/Default/Cache/Cache_Data 120 $kb $((40 * kb))
put .var/app/com.brave.Browser/config/BraveSoftware/Brave-Browser/Default/Bookmarks $((20 * kb))
many .var/app/com.visualstudio.code/config/Code/Cache/Cache_Data 100 $kb $((20 * kb))
many .var/app/com.visualstudio.code/config/Code/CachedData/1a2b 30 $((10 * kb)) $((60 * kb)) c
put .var/app/com.visualstudio.code/config/Code/User/settings.json 2048
many .var/app/com.discordapp.Discord/config/discord/Cache/Cache_Data 100 $kb $((30 * kb))
put .var/app/com.discordapp.Discord/config/discord/settings.json 1024
# The password manager's state in its Flatpak's cache folder: it stays.
put .var/app/org.keepassxc.KeePassXC/cache/keepassxc/keepassxc.ini 2048
put .var/app/org.keepassxc.KeePassXC/config/keepassxc/keepassxc.ini 2048
# A running Flatpak's /tmp: it stays.
put .var/app/org.gimp.GIMP/cache/tmp/gimp-swap-0 $((200 * kb))

# Snap applications: per revision and shared, beside their settings and data.
many snap/spotify/84/.cache/spotify/Storage 200 $kb $((100 * kb)) /
many snap/spotify/common/.cache/spotify/Browser 40 $kb $((30 * kb)) b
put snap/spotify/84/.config/spotify/prefs 2048
ln -s 84 "$home/snap/spotify/current"
many snap/firefox/common/.cache/mozilla/firefox/z9.default/cache2/entries 200 $kb $((40 * kb)) E
put snap/firefox/common/.mozilla/firefox/z9.default/places.sqlite $((3 * mb))
many snap/chromium/common/.cache/chromium/Default/Cache/Cache_Data 100 $kb $((30 * kb))
put snap/chromium/common/chromium/Default/Preferences $((20 * kb))
many snap/code/174/.config/Code/CachedData/5e6f 30 $((10 * kb)) $((60 * kb)) c
put snap/code/174/.config/Code/User/settings.json 2048
many snap/slack/120/.config/Slack/Cache/Cache_Data 80 $kb $((30 * kb))
put snap/slack/120/.config/Slack/storage/root-state.json $((20 * kb))
many snap/telegram-desktop/6000/.local/share/TelegramDesktop/tdata 20 $((50 * kb)) $((300 * kb)) t

# Older places and the X server's logs.
many .thumbnails/normal 150 $((4 * kb)) $((20 * kb)) t
many .pnpm-store/v3/files 150 $kb $((16 * kb)) /
put .local/share/xorg/Xorg.0.log $((60 * kb))
put .local/share/xorg/Xorg.0.log.old $((50 * kb))
put .local/share/xorg/Xorg.1.log $((40 * kb))

# The developer's and gamer's KDE desktop.
source "$(dirname "$0")/make-linux-home-desktop.sh"

# A designer's and video editor's, and a scientist's and sysadmin's, homes.
source "$(dirname "$0")/make-linux-home-studio.sh"
source "$(dirname "$0")/make-linux-home-lab.sh"

# A gaming laptop's Wine prefixes and game engines' logs.
source "$(dirname "$0")/make-linux-home-wine.sh"
# A student's gaming home (emulators and launchers) and a musician's.
source "$(dirname "$0")/make-linux-home-emulators.sh"
source "$(dirname "$0")/make-linux-home-music.sh"
