# A musician's and streamer's Ubuntu home beyond the wide home: Shotcut,
# Bitwig Studio, MuseScore, REAPER with ReaPack, JACK, Hydrogen and
# LibreOffice with their caches, logs and crash dumps, and Ubuntu's Chromium
# Snap with its profile in the Snap's shared folder; beside them the Ardour,
# REAPER and Bitwig sessions (audio, peaks, undo history, backups, pending
# state), scores, songs, autosaves, settings and the browser profile's own
# data, which stay, and the musician's own "cache" and "logs" folders.
# Sourced by bench/make-linux-home-wide.sh after make-linux-home-desktop.sh,
# whose put, many and block_cache it uses; the cleaned places are listed in
# bench/linux-home-common.sh (wide_locations).

# Shotcut: proxies, thumbnails and its log beside its autosaves, presets and
# database.
shotcut=.local/share/Meltytech/Shotcut
many "$shotcut/proxies" 4 $((4 * mb)) $((12 * mb)) clip- .mp4
many "$shotcut/thumbnails" 150 $((4 * kb)) $((30 * kb)) / .png
put "$shotcut/shotcut-log.txt" $((400 * kb))
many "$shotcut/autosave" 2 $((40 * kb)) $((200 * kb)) Film- .mlt
many "$shotcut/presets/export" 3 $kb $((4 * kb)) preset-
put "$shotcut/db.sqlite3" $((3 * mb))
put .config/Meltytech/Shotcut.conf $((6 * kb))

# Bitwig Studio: its cache, logs and crash reports beside its settings and
# licence; the projects with their recordings and bounces.
many .BitwigStudio/cache/index 20 $((20 * kb)) $((400 * kb)) idx-
many .BitwigStudio/cache/plugin 10 $((4 * kb)) $((40 * kb)) scan-
many .BitwigStudio/log 3 $((100 * kb)) $((900 * kb)) BitwigStudio .log
put .BitwigStudio/log/engine.log $((600 * kb))
put .BitwigStudio/BITWIG_ENGINE_CRASH.txt $((30 * kb))
put .BitwigStudio/bitwig-studio-jvm-crash.log $((200 * kb))
put .BitwigStudio/prefs/5.2.prefs $((20 * kb))
put .BitwigStudio/licenses/bitwig.license 2048
bitwig="Bitwig Studio/Projects/Night Drive"
put "$bitwig/Night Drive.bwproject" $((400 * kb))
many "$bitwig/recordings" 3 $((4 * mb)) $((10 * mb)) "Audio " .wav
many "$bitwig/bounce" 1 $((8 * mb)) $((12 * mb)) Mix .wav
many "$bitwig/plugin-states" 3 $((10 * kb)) $((80 * kb)) state- .bwstate

# MuseScore: its logs beside the workspaces and the scores.
many .local/share/MuseScore/MuseScore4/logs 6 $((20 * kb)) $((300 * kb)) MuseScore_26010 _100000.log
put .local/share/MuseScore/MuseScore4/workspaces/Default.mws $((20 * kb))
many Documents/MuseScore4/Scores 3 $((100 * kb)) $((600 * kb)) Nocturne- .mscz

# REAPER with ReaPack: the copies of its repositories' indexes beside the
# settings, ReaPack's database and the installed scripts; a project with its
# audio, peaks and backups.
put .config/REAPER/reaper.ini $((60 * kb))
put .config/REAPER/reapack.ini 2048
many .config/REAPER/ReaPack/cache 4 $((200 * kb)) $((2 * mb)) "ReaTeam " .xml
put .config/REAPER/ReaPack/registry.db $((300 * kb))
many ".config/REAPER/Scripts/ReaTeam Scripts/Items Editing" 10 $kb $((20 * kb)) script- .lua
reaper="Documents/REAPER Media/Live Set"
put "$reaper/Live Set.RPP" $((200 * kb))
put "$reaper/Live Set.RPP-bak" $((200 * kb))
many "$reaper/Audio" 3 $((4 * mb)) $((10 * mb)) Guitar- .wav
many "$reaper/Audio" 3 $((40 * kb)) $((100 * kb)) Guitar- .wav.reapeaks

# Ardour: a session's audio, peaks, undo history, backup and pending state.
ardour="Ardour/Night Drive"
put "$ardour/Night Drive.ardour" $((300 * kb))
put "$ardour/Night Drive.ardour.bak" $((300 * kb))
put "$ardour/Night Drive.history" $((200 * kb))
put "$ardour/Night Drive.pending" $((100 * kb))
many "$ardour/interchange/Night Drive/audiofiles" 4 $((4 * mb)) $((10 * mb)) "Audio 1-" .wav
many "$ardour/peaks" 4 $((40 * kb)) $((200 * kb)) "Audio 1-" .peak

# JACK's and Hydrogen's logs beside their settings and songs.
put .log/jack/jackdbus.log $((500 * kb))
put .config/jack/conf.xml 2048
put .hydrogen/hydrogen.log $((200 * kb))
put .hydrogen/hydrogen.conf $((20 * kb))
many .hydrogen/data/songs 2 $((20 * kb)) $((80 * kb)) Beat- .h2song

# LibreOffice's crash dumps beside its profile and autosaves.
many .config/libreoffice/4/crash 3 $((200 * kb)) $((900 * kb)) 2a3b4c5d- .dmp
put .config/libreoffice/4/crash/dump.ini 300
put .config/libreoffice/4/user/registrymodifications.xcu $((120 * kb))
put .config/libreoffice/4/user/backup/Setlist_0.odt $((40 * kb))

# The musician's own render cache and logs.
many "Music/Sessions/Live/cache" 3 $((2 * mb)) $((4 * mb)) render- .wav
many "Music/Sessions/Live/logs" 2 $kb $((8 * kb)) set- .log

# Chromium from its Snap: the engine caches, component downloads and crash
# dumps in its profile in the Snap's shared folder, beside the profile's own
# data (the wide home already has its Preferences and web cache).
chromium=snap/chromium/common/chromium
put "$chromium/Local State" $((30 * kb))
block_cache "$chromium/Default/GPUCache" 3
many "$chromium/Default/Code Cache/js" 80 $kb $((30 * kb)) /
block_cache "$chromium/GrShaderCache" 3
block_cache "$chromium/ShaderCache" 2
many "$chromium/component_crx_cache" 2 $((300 * kb)) $((2 * mb)) crx_
many "$chromium/Crash Reports/completed" 2 $((100 * kb)) $((400 * kb)) dump-
many "$chromium/Crash Reports/pending" 2 $((100 * kb)) $((400 * kb)) dump-
put "$chromium/Crash Reports/settings.dat" 40
put "$chromium/Default/History" $((2 * mb))
put "$chromium/Default/Login Data" $((80 * kb))
put "$chromium/Default/Cookies" $((200 * kb))
put "$chromium/Default/Bookmarks" $((20 * kb))
many "$chromium/Default/Local Storage/leveldb" 4 $kb $((200 * kb)) 00000 .ldb
many "$chromium/Default/Extensions/cjpalhdlnbpafiamejdnhcphjbkeiagm/1.58.0_0" 20 $kb $((60 * kb)) x
