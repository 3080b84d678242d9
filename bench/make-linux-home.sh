#!/usr/bin/env bash
# Makes a home shaped like a Linux desktop's under DIR (which must not exist
# yet): Chrome (two profiles), Chromium and Firefox with their profiles and
# caches, pip, npm, Yarn, pnpm, Go and Cargo caches, thumbnails and other XDG
# caches, VS Code and Slack, Steam (~/.steam/steam a link to it) with a game,
# Minecraft, a Trash, and the user's own files, settings and keys beside them.
# SCALE (default 100) is a percentage of the file counts; at 100 the caches
# take about 220 MB in some 8,300 files and the rest about 150 MB in 1,400.
#
# With --wide, the home of a user with some forty applications: besides the
# above, the cache folder moved to ~/.local/cache (run the program with
# XDG_CACHE_HOME pointing there; ~/.cache keeps what an older setup left),
# browsers in several channels (Brave, Chrome Beta and Dev, Edge, Vivaldi,
# Opera), VSCodium, Cursor and Discord, Flatpak and Snap applications with
# their caches beside their data and settings, GNOME, KDE and Xfce caches,
# the X server's logs, the older ~/.thumbnails and ~/.pnpm-store, and user
# data that programs keep in the cache folder (an input method's dictionary,
# saved sessions, a password manager's state, IDE history, virtual
# environments, downloaded models). About 390 MB of caches in some 14,000
# files at 100.
#
# The locations the program should clean are listed in
# bench/linux-home-common.sh.
#
# usage: bench/make-linux-home.sh [--wide] DIR [SCALE]
set -euo pipefail

wide=no
if [ "${1:-}" = --wide ]; then
  wide=yes
  shift
fi
if [ $# -lt 1 ] || [ $# -gt 2 ]; then
  echo "usage: make-linux-home.sh [--wide] DIR [SCALE]" >&2
  exit 2
fi
home=$1
scale=${2:-100}
case $scale in
  '' | *[!0-9]*) echo "SCALE must be a whole number" >&2; exit 2 ;;
esac
if [ -e "$home" ]; then
  echo "$home already exists; choose a new folder" >&2
  exit 1
fi
mkdir -p -- "$home"

# Every file is its number followed by a prefix of this text, written with
# builtins; bigger files repeat it.
chunk=$(printf '%65536s' '')
made=0
declare -A folders=()

# put PATH BYTES: one file of BYTES bytes (its number first, so no two are alike).
put() {
  local path="$home/$1" left=$2 folder=${1%/*}
  if [ "$folder" != "$1" ] && [ -z "${folders[$folder]+x}" ]; then
    mkdir -p -- "$home/$folder"
    folders[$folder]=1
  fi
  {
    printf '%d ' "$made"
    while ((left > 65536)); do
      printf '%s' "$chunk"
      left=$((left - 65536))
    done
    printf '%s' "${chunk:0:left}"
  } >"$path"
  made=$((made + 1))
}

# many FOLDER COUNT MIN MAX [NAME [SUFFIX]]: COUNT files named NAME<i>SUFFIX
# in FOLDER (one level of two-hex-digit subfolders when NAME is "/"), sizes
# from MIN to MAX.
many() {
  local folder=$1 count=$(( ($2 * scale + 99) / 100 )) min=$3 max=$4 name=${5:-f_} suffix=${6:-} i path
  for ((i = 0; i < count; i++)); do
    if [ "$name" = / ]; then
      printf -v path '%s/%02x/%08x' "$folder" $((i % 256)) $((i * 2654435761 % 4294967296))
    else
      path="$folder/$name$i$suffix"
    fi
    put "$path" $((min + (i * 7919 + made * 104729) % (max - min + 1)))
  done
}

kb=1024
mb=$((1024 * 1024))
# The cache folder: moved in the wide home.
c=.cache
[ "$wide" = yes ] && c=.local/cache

# Chrome: the web caches in ~/.cache, the profile and its engine caches in ~/.config.
for profile in Default "Profile 1"; do
  many "$c/google-chrome/$profile/Cache/Cache_Data" 500 $kb $((60 * kb))
  many "$c/google-chrome/$profile/Code Cache/js" 200 $kb $((20 * kb))
  many ".config/google-chrome/$profile/GPUCache" 4 $((8 * kb)) $((300 * kb)) data_
  put ".config/google-chrome/$profile/Preferences" $((40 * kb))
  put ".config/google-chrome/$profile/History" $((3 * mb))
  put ".config/google-chrome/$profile/Cookies" $((500 * kb))
  put ".config/google-chrome/$profile/Login Data" $((100 * kb))
  put ".config/google-chrome/$profile/Bookmarks" $((30 * kb))
  put ".config/google-chrome/$profile/Web Data" $((200 * kb))
  many ".config/google-chrome/$profile/Extensions/aapocclcgogkmnckokdopfmhonfmgoek/0.10_0" 40 $kb $((30 * kb))
  many ".config/google-chrome/$profile/Local Storage/leveldb" 5 $kb $((200 * kb))
  many ".config/google-chrome/$profile/Service Worker/CacheStorage/1a2b/3c4d" 30 $kb $((40 * kb))
done
put ".config/google-chrome/Local State" $((60 * kb))
many .config/google-chrome/GrShaderCache 3 $((50 * kb)) $((900 * kb)) data_
many .config/google-chrome/ShaderCache 3 $((50 * kb)) $((400 * kb)) data_
many .config/google-chrome/component_crx_cache 3 $((300 * kb)) $((2 * mb)) crx_
many ".config/google-chrome/Crash Reports/completed" 4 $((100 * kb)) $((400 * kb)) dump_
put ".config/google-chrome/Crash Reports/settings.dat" 40

# Chromium, lightly used.
many $c/chromium/Default/Cache/Cache_Data 200 $kb $((30 * kb))
many .config/chromium/Default/GPUCache 3 $((8 * kb)) $((100 * kb)) data_
put .config/chromium/Default/Preferences $((20 * kb))
put .config/chromium/Default/History $((500 * kb))

# Firefox: the profile in ~/.mozilla, its cache in ~/.cache.
ff=abcd1234.default-release
many "$c/mozilla/firefox/$ff/cache2/entries" 800 $kb $((40 * kb)) E
put "$c/mozilla/firefox/$ff/startupCache/scriptCache.bin" $((2 * mb))
many "$c/mozilla/firefox/$ff/thumbnails" 40 $((5 * kb)) $((20 * kb)) t
put .mozilla/firefox/profiles.ini 200
put .mozilla/firefox/installs.ini 100
for file in places.sqlite:5242880 cookies.sqlite:524288 logins.json:4096 key4.db:294912 prefs.js:16384 \
  favicons.sqlite:2097152 formhistory.sqlite:262144; do
  put ".mozilla/firefox/$ff/${file%%:*}" "${file##*:}"
done
many ".mozilla/firefox/$ff/storage/default/https+++example.org/idb" 10 $kb $((100 * kb))
many ".mozilla/firefox/$ff/extensions" 3 $((200 * kb)) $((2 * mb)) addon-

# Developer tools.
many $c/pip/http-v2 300 $((2 * kb)) $((60 * kb)) /
many $c/pip/wheels/ab/cd 4 $mb $((3 * mb)) pkg-1.0-cp311-linux_x86_64.whl.
many $c/go-build 1200 $((2 * kb)) $((50 * kb)) /
put $c/go-build/README 200
put $c/go-build/trim.txt 11
many $c/yarn/v6/npm-left-pad-1.3.0/node_modules/left-pad 150 $kb $((10 * kb))
many .local/share/pnpm/store/v3/files 400 $kb $((16 * kb)) /
many .npm/_cacache/content-v2/sha512 300 $((2 * kb)) $((40 * kb)) /
many .npm/_cacache/index-v5 300 200 $((2 * kb)) /
many .cargo/registry/cache/index.crates.io-6f17d22bba15001f 80 $((10 * kb)) $((80 * kb)) crate-
many .cargo/registry/src/index.crates.io-6f17d22bba15001f/serde-1.0.200/src 40 $kb $((30 * kb)) s
many $c/uv/wheels-v1/pypi 20 $((50 * kb)) $((400 * kb)) w

# XDG caches of the desktop and its programs.
many $c/thumbnails/normal 500 $((4 * kb)) $((20 * kb)) t
many $c/thumbnails/large 200 $((16 * kb)) $((60 * kb)) t
many $c/fontconfig 20 $((10 * kb)) $((80 * kb)) fc-
many $c/mesa_shader_cache 300 $kb $((20 * kb)) /
many $c/JetBrains/IdeaIC2024.1/caches 300 $kb $((30 * kb)) c
put $c/tracker3/files/meta.db $((4 * mb))
many $c/gnome-software/icons 100 $kb $((8 * kb)) i

# VS Code and Slack: their web caches beside their state.
many .config/Code/Cache/Cache_Data 300 $kb $((20 * kb))
many ".config/Code/Code Cache/js" 100 $kb $((20 * kb))
many .config/Code/CachedData/1a2b3c4d 60 $((10 * kb)) $((60 * kb)) c
many .config/Code/CachedExtensionVSIXs 2 $mb $((3 * mb)) ms-python.python-2026.1.
many .config/Code/GPUCache 3 $((8 * kb)) $((60 * kb)) data_
many .config/Code/logs/20260101T100000 15 $kb $((40 * kb)) log
put .config/Code/User/settings.json 2048
put .config/Code/User/keybindings.json 512
put .config/Code/User/globalStorage/state.vscdb $((600 * kb))
put .config/Code/User/workspaceStorage/0123abcd/state.vscdb $((100 * kb))
many .vscode/extensions/ms-python.python-2026.1.0 150 $kb $((20 * kb)) x
many .config/Slack/Cache/Cache_Data 250 $kb $((30 * kb))
many ".config/Slack/Code Cache/js" 80 $kb $((20 * kb))
many .config/Slack/GPUCache 3 $((8 * kb)) $((60 * kb)) data_
many ".config/Slack/Local Storage/leveldb" 5 $kb $((200 * kb))
many .config/Slack/IndexedDB/https_app.slack.com_0.indexeddb.leveldb 10 $kb $((100 * kb))
put .config/Slack/storage/root-state.json $((20 * kb))

# Steam (Valve's package) with one game, and Minecraft.
steam=.local/share/Steam
put "$steam/appcache/appinfo.vdf" $((6 * mb))
put "$steam/appcache/packageinfo.vdf" $((2 * mb))
many "$steam/appcache/httpcache" 400 $kb $((20 * kb)) /
many "$steam/appcache/librarycache" 200 $((10 * kb)) $((60 * kb)) lib
many "$steam/depotcache" 40 $((2 * kb)) $((10 * kb)) manifest_
many "$steam/logs" 15 $((10 * kb)) $((300 * kb)) log_
many "$steam/steamapps/shadercache/228980/fozpipelinesv6" 8 $((100 * kb)) $mb foz
many "$steam/steamapps/shadercache/1091500/fozpipelinesv6" 8 $((100 * kb)) $mb foz
many "$steam/steamapps/common/Game" 6 $((2 * mb)) $((6 * mb)) pak
put "$steam/steamapps/appmanifest_1091500.acf" 1024
put "$steam/userdata/1234/config/localconfig.vdf" $((80 * kb))
put "$steam/config/config.vdf" $((10 * kb))
put "$steam/config/htmlcache/Default/Cookies" $((20 * kb))
many "$steam/ubuntu12_32/steam-runtime/usr/lib" 60 $((10 * kb)) $((200 * kb)) lib
mkdir -p "$home/.steam"
ln -s "$home/$steam" "$home/.steam/steam"
ln -s "$home/$steam" "$home/.steam/root"
put .steam/registry.vdf 2048
many .minecraft/webcache2/Cache/Cache_Data 150 $kb $((20 * kb))
many .minecraft/logs 20 $kb $((40 * kb)) log-
many .minecraft/saves/World/region 6 $((200 * kb)) $mb r.0.
put .minecraft/saves/World/level.dat 4096
put .minecraft/options.txt 4096
put .minecraft/versions/1.21/1.21.jar $((4 * mb))

# The user's own files and settings.
many Documents 60 $((5 * kb)) $((200 * kb)) letter-
many Pictures/Holidays 20 $((500 * kb)) $((2 * mb)) IMG_
many Music 8 $mb $((3 * mb)) track-
many Downloads 10 $((50 * kb)) $((800 * kb)) download-
many Projects/app/src 150 $kb $((10 * kb)) file
many Projects/app/.git/objects 300 200 $((4 * kb)) /
put Projects/app/.git/HEAD 23
many Projects/web/node_modules/left-pad 300 $kb $((8 * kb)) m
many Projects/app/target/debug/deps 40 $((20 * kb)) $((300 * kb)) dep
for file in .bashrc:3771 .profile:807 .ssh/id_ed25519:411 .ssh/id_ed25519.pub:103 .ssh/known_hosts:2200 \
  .gnupg/pubring.kbx:4096 .local/share/keyrings/login.keyring:2048 .local/share/recently-used.xbel:9000 \
  .local/share/applications/org.example.App.desktop:300 .config/user-dirs.dirs:600 \
  .local/state/wireplumber/restore-stream:900 .local/state/lesshst:20 \
  .config/VexoCleaner/VexoCleaner.json:300; do
  put "${file%%:*}" "${file##*:}"
done
many .local/share/Trash/files 10 $((10 * kb)) $((300 * kb)) deleted-
for ((i = 0; i < (10 * scale + 99) / 100; i++)); do
  put ".local/share/Trash/info/deleted-$i.trashinfo" 80
done

if [ "$wide" = yes ]; then
  source "$(dirname "$0")/make-linux-home-wide.sh"
fi

echo "made $made files under $home"
