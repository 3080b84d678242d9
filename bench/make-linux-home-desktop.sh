# A developer's and gamer's KDE desktop beyond the wide home: Electron apps
# and a Chromium browser nobody lists (natively, in Flatpaks and in a Snap),
# logs where Linux programs write them, crash dumps, Telegram's, Steam's web
# view's, NVIDIA's, Cargo's, Gradle's, nvm's and npx's caches, downloaded
# models in the cache folder, and the user's IDE settings, projects, Maven
# and Go module stores and Proton prefixes beside them. Sourced by
# bench/make-linux-home-wide.sh, which defines put, many, $c, $kb and $mb;
# the cleaned locations are listed in bench/linux-home-common.sh
# (wide_locations, wide_others, wide_kept).

# A Chromium disk cache: an index with its data files (block files) or with
# its index-dir and entries (simple cache).
block_cache() {
  put "$1/index" $((256 * kb))
  for i in 0 1 2 3; do put "$1/data_$i" $((8 * kb + i * 40 * kb)); done
  many "$1" "$2" $((16 * kb)) $((200 * kb)) f_
}
simple_cache() {
  put "$1/index" 24
  put "$1/index-dir/the-real-index" $((8 * kb))
  many "$1" "$2" 200 $((40 * kb)) e_
}
# An Electron app (or a browser's folder): its caches, logs and crash dumps
# beside the profile's own data, which stays.
electron() {
  local app=$1 count=$2
  put "$app/Local State" $((4 * kb))
  put "$app/Preferences" $((6 * kb))
  simple_cache "$app/Cache/Cache_Data" "$count"
  simple_cache "$app/Code Cache/js" $((count / 2))
  simple_cache "$app/Code Cache/wasm" 4
  block_cache "$app/GPUCache" 2
  block_cache "$app/DawnCache" 1
  block_cache "$app/GrShaderCache" 1
  many "$app/logs" 6 $((20 * kb)) $((400 * kb)) main- .log
  many "$app/Crashpad/completed" 3 $((100 * kb)) $((300 * kb)) dump-
  many "$app/Crashpad/pending" 2 $((100 * kb)) $((300 * kb)) dump-
  put "$app/Crashpad/settings.dat" 1024
  many "$app/Local Storage/leveldb" 6 $kb $((200 * kb)) 00000
  many "$app/IndexedDB/https_app_0.indexeddb.leveldb" 6 $kb $((300 * kb)) 00000
  many "$app/Service Worker/Database" 4 $kb $((60 * kb)) 00000
  simple_cache "$app/Service Worker/CacheStorage/0a1b2c3d" 20
  simple_cache "$app/Service Worker/ScriptCache" 10
  put "$app/databases/Databases.db" $((16 * kb))
  many "$app/Session Storage" 3 $kb $((30 * kb)) 00000
  put "$app/Cookies" $((60 * kb))
}
electron .config/teams-for-linux 120
electron .config/Element 200
electron .config/Signal 150
put .config/Signal/sql/db.sqlite $((12 * mb))
electron .config/obsidian 60
put .config/obsidian/obsidian.json 300
electron .var/app/im.riot.Riot/config/Element 100
electron .var/app/md.obsidian.Obsidian/config/obsidian 40
electron snap/postman/210/.config/Postman 80
ln -s 210 "$home/snap/postman/current"
# A Chromium browser nobody lists: its engine caches in each profile.
put .config/thorium/"Local State" $((20 * kb))
put .config/thorium/Default/Preferences $((30 * kb))
put .config/thorium/Default/History $mb
simple_cache ".config/thorium/Default/Code Cache/js" 80
block_cache .config/thorium/Default/GPUCache 3
block_cache .config/thorium/GrShaderCache 2
many ".config/thorium/Crash Reports/pending" 2 $((200 * kb)) $((400 * kb)) dump-
# Slack's logs and the listed browsers' crash dumps. A Chromium program's
# logs count only beside a disk cache of Chromium's shape: an index with its
# data files.
put ".config/Slack/Local State" $((4 * kb))
put .config/Slack/GPUCache/index $((4 * kb))
put .config/google-chrome/GrShaderCache/index $((4 * kb))
put .config/BraveSoftware/Brave-Browser/GrShaderCache/index $((4 * kb))
many .config/Slack/logs 8 $((50 * kb)) $((600 * kb)) slack- .log
many ".config/google-chrome/Crash Reports/pending" 2 $((200 * kb)) $((500 * kb)) dump-
many ".config/BraveSoftware/Brave-Browser/Crash Reports/pending" 2 $((200 * kb)) $((500 * kb)) dump-
many ".mozilla/firefox/Crash Reports/pending" 3 $((100 * kb)) $((400 * kb)) dump-
many ".mozilla/firefox/Crash Reports/submitted" 4 $kb $((2 * kb)) bp-
put ".mozilla/firefox/Crash Reports/InstallTime20260101000000" 12
for i in 31337 40404 51515; do put "hs_err_pid$i.log" $((150 * kb)); done
put java_error_in_idea_7777.log $((200 * kb))
put java_error_in_pycharm_8888.log $((180 * kb))

# Logs: XDG state, Gradle's daemons, the session, OBS in its Flatpak,
# SDDM, npm.
put .local/state/nvim/lsp.log $((6 * mb))
put .local/state/nvim/conform.log $((200 * kb))
put .local/state/nvim/log $((40 * kb))
put .local/state/nvim/shada/main.shada $((40 * kb))
many .local/state/nvim/undo 40 $kb $((20 * kb)) %home%me%Projects%app%src%file
put .local/state/kwalletd/kwalletd.log $((300 * kb))
for v in 8.5 8.7; do
  for i in 1 2 3 4 5 6; do put ".gradle/daemon/$v/daemon-$((4000 + i)).out.log" $((100 * kb + i * 100 * kb)); done
  put ".gradle/daemon/$v/registry.bin" 2048
done
put .xsession-errors $((2 * mb))
put .xsession-errors.old $((3 * mb))
many .var/app/com.obsproject.Studio/config/obs-studio/logs 10 $((40 * kb)) $((300 * kb)) "2026-01-0"
put .var/app/com.obsproject.Studio/config/obs-studio/basic/scenes/Untitled.json $((20 * kb))
put .local/share/sddm/wayland-session.log $((400 * kb))
put .local/share/sddm/xorg-session.log $((300 * kb))
for i in 0 1 2 3 4 5 6 7 8 9; do put ".npm/_logs/2026-01-02T10_00_0${i}_000Z-debug-0.log" $((20 * kb + i * 20 * kb)); done

# Other caches.
many .local/share/TelegramDesktop/tdata/user_data/cache 600 $kb $((40 * kb)) /
many .local/share/TelegramDesktop/tdata/user_data/media_cache 300 $((10 * kb)) $((100 * kb)) /
put .local/share/TelegramDesktop/tdata/key_datas 300
many .local/share/TelegramDesktop/tdata/D877F783D5D3EF8C 3 $kb $((8 * kb)) map
many .var/app/org.telegram.desktop/data/TelegramDesktop/tdata/user_data/cache 300 $kb $((40 * kb)) /
many .var/app/org.telegram.desktop/data/TelegramDesktop/tdata/user_data/media_cache 100 $((10 * kb)) $((100 * kb)) /
simple_cache .local/share/Steam/config/htmlcache/Cache/Cache_Data 300
simple_cache ".local/share/Steam/config/htmlcache/Code Cache/js" 100
block_cache .local/share/Steam/config/htmlcache/GPUCache 2
put .local/share/Steam/config/htmlcache/Cookies $((40 * kb))
many ".local/share/Steam/config/htmlcache/Local Storage/leveldb" 4 $kb $((100 * kb)) 00000
many .nv/GLCache/3f2e1d0c 200 $kb $((60 * kb)) /
many .cargo/registry/index/index.crates.io-6f17d22bba15001f/.cache 3000 200 $((6 * kb)) /
many .cargo/git/db/serde-1a2b3c4d5e6f/objects/pack 4 $((200 * kb)) $((2 * mb)) pack-
put .cargo/config.toml 200
many .cargo/bin 5 $((2 * mb)) $((4 * mb)) cargo-tool-
many .cargo/git/checkouts/serde-1a2b3c4d5e6f/abc1234/src 40 $kb $((30 * kb)) s
put .gradle/wrapper/dists/gradle-8.5-bin/5t6u7v8w/gradle-8.5-bin.zip $((30 * mb))
many .gradle/wrapper/dists/gradle-8.5-bin/5t6u7v8w/gradle-8.5/lib 300 $((10 * kb)) $((200 * kb)) lib-
put .gradle/gradle.properties 300
put .nvm/.cache/bin/node-v20.11.0-linux-x64/node-v20.11.0-linux-x64.tar.xz $((20 * mb))
many .nvm/versions/node/v20.11.0/lib/node_modules/npm 300 200 $((20 * kb)) m
many .npm/_npx/1a2b3c4d5e6f7a8b/node_modules 1500 200 $((20 * kb)) /

# Downloaded models in the cache folder: they stay.
put "$c/whisper/base.en.pt" $((20 * mb))
put "$c/clip/ViT-B-32.pt" $((10 * mb))
put "$c/gpt4all/mistral-7b-instruct.Q4_0.gguf" $((24 * mb))
put "$c/voice-app/models/encoder.onnx" $((8 * mb))
put "$c/voice-app/models/vocab.txt" $((40 * kb))
many "$c/voice-app/http" 60 $kb $((30 * kb)) h
put "$c/embed-app/minilm/pytorch_model.bin" $((12 * mb))
put "$c/embed-app/minilm/config.json" 700
put "$c/embed-app/minilm/tokenizer.json" $((400 * kb))

# The user's: two JetBrains IDEs' settings and plugins, projects with their
# build logs, Maven's and Go's module stores (no target means them), Proton
# prefixes with saves, KDE's settings, chat logs of an IRC client.
for ide in IntelliJIdea2024.2 PyCharm2024.2; do
  many ".config/JetBrains/$ide/options" 60 $kb $((20 * kb)) opt-
  many ".local/share/JetBrains/$ide/plugins/lib" 100 $((20 * kb)) $((400 * kb)) plugin-
done
many Projects/service/src/main/java/app 200 $kb $((20 * kb)) Main
put Projects/service/build.log $((300 * kb))
many Projects/service/.git/objects 200 $kb $((40 * kb)) /
many .m2/repository/org/example 1500 $((2 * kb)) $((200 * kb)) /
many go/pkg/mod/golang.org/x/text@v0.14.0 2000 200 $((20 * kb)) /
many .local/share/Steam/steamapps/compatdata/1091500/pfx/drive_c/users/steamuser/Saved 30 $((20 * kb)) $((2 * mb)) save-
many .local/share/Steam/steamapps/compatdata/1091500/pfx/drive_c/windows/system32 400 $((10 * kb)) $((200 * kb)) dll-
for file in kdeglobals kwinrc plasmashellrc dolphinrc konsolerc; do put ".config/$file" $((2 * kb)); done
many .local/share/konsole 4 200 $((2 * kb)) profile-
many .config/hexchat/logs/Libera 20 $kb $((80 * kb)) "#channel-"
