# A freelance designer's and video editor's GNOME home beyond the wide home:
# Blender, Krita (native and Flatpak), Inkscape, GIMP, darktable, Kdenlive,
# DaVinci Resolve, OBS, Figma, Ferdium with its services' partitions, Zoom,
# DisplayCAL, with their caches, logs and crash logs beside the projects,
# databases, backups, autosaves, presets and fonts that stay. Sourced by
# bench/make-linux-home-wide.sh after make-linux-home-desktop.sh, whose
# put, many, block_cache, simple_cache and electron it uses ($c is the moved
# cache folder); the cleaned places are listed in bench/linux-home-common.sh
# (studio_locations, studio_kept).

# The process table the bench's program reads: it takes the home as the
# system's root (bench/clean-home), so its proc folder is this one.
# process PID CGROUP ARGUMENT...: one process, its cgroup and command line.
process() {
  local pid=$1 cgroup=$2
  shift 2
  mkdir -p "$home/proc/$pid/root"
  printf '%s\0' "$@" >"$home/proc/$pid/cmdline"
  printf '%s\n' "$cgroup" >"$home/proc/$pid/cgroup"
  made=$((made + 2))
}
# GIMP's Flatpak runs, Krita's does not.
process 41000 "0::/user.slice/user-1000.slice/user@1000.service/app.slice/app-flatpak-org.gimp.GIMP-41000.scope" \
  /app/bin/gimp-2.10
process 41010 "0::/user.slice/user-1000.slice/session-2.scope" /usr/bin/gnome-shell

# Electron apps with partitions: a session per service or account, each with
# the same caches as the app beside its own data.
partition() {
  local folder=$1 count=$2
  simple_cache "$folder/Cache/Cache_Data" "$count"
  simple_cache "$folder/Code Cache/js" $((count / 3))
  block_cache "$folder/GPUCache" 1
  block_cache "$folder/DawnGraphiteCache" 1
  block_cache "$folder/DawnWebGPUCache" 1
  many "$folder/Local Storage/leveldb" 4 $kb $((200 * kb)) 00000 .ldb
  many "$folder/IndexedDB/https_web.example.com_0.indexeddb.leveldb" 4 $kb $((300 * kb)) 00000 .ldb
  put "$folder/Cookies" $((40 * kb))
  many "$folder/Service Worker/Database" 3 $kb $((40 * kb)) 00000 .ldb
}
electron .config/Ferdium 60
put .config/Ferdium/settings.json 2048
for service in whatsapp-1a2b slack-3c4d gmail-5e6f telegram-7a8b; do
  partition ".config/Ferdium/Partitions/service-$service" 120
done
partition .config/teams-for-linux/Partitions/teams-4-linux 150
electron snap/figma-linux/180/.config/figma-linux 90
ln -s 180 "$home/snap/figma-linux/current"

# OBS: its logs, crash logs, profiler data and browser sources' web caches
# beside its scenes, profiles and the browser's cookies.
many .config/obs-studio/logs 12 $((20 * kb)) $((200 * kb)) "2026-01-0" " 10-00-00.txt"
many .config/obs-studio/crashes 2 $((30 * kb)) $((60 * kb)) "Crash 2026-01-0" " 10-00-00.txt"
many .config/obs-studio/profiler_data 6 $((10 * kb)) $((80 * kb)) "2026-01-0" " 10-00-00.csv.gz"
simple_cache .config/obs-studio/plugin_config/obs-browser/Cache/Cache_Data 200
simple_cache ".config/obs-studio/plugin_config/obs-browser/Code Cache/js" 60
block_cache .config/obs-studio/plugin_config/obs-browser/GPUCache 1
put .config/obs-studio/plugin_config/obs-browser/Cookies $((30 * kb))
put .config/obs-studio/basic/scenes/Studio.json $((40 * kb))
put .config/obs-studio/basic/profiles/Stream/basic.ini 2048
put .config/obs-studio/global.ini 4096

# DaVinci Resolve: its logs; the project database with its gallery stills,
# the project backups and the user's LUTs stay. (Its render cache lies where
# the user chose.)
many .local/share/DaVinciResolve/logs 20 $((50 * kb)) $((2 * mb)) rollinglog. .txt
put .local/share/DaVinciResolve/logs/ResolveDebug.txt $((3 * mb))
resolve_projects=".local/share/DaVinciResolve/Resolve Disk Database/Resolve Projects/Users/guest/Projects"
for project in Film Commercial; do
  put "$resolve_projects/$project/Project.db" $((6 * mb))
  many "$resolve_projects/$project/Gallery" 8 $((300 * kb)) $mb still- .dpx
done
many ".local/share/DaVinciResolve/Resolve Project Backups/Film" 5 $mb $((3 * mb)) "Film_2026-01-0" .drp
many .local/share/DaVinciResolve/LUT/Film 6 $((100 * kb)) $((600 * kb)) look- .cube
put .local/share/DaVinciResolve/configs/config.dat 2048

# Zoom: its logs; the chats' database and the user's backgrounds stay.
many .zoom/logs 10 $((20 * kb)) $((900 * kb)) zoom_ .log
put .zoom/data/zoomus.enc.db $((3 * mb))
many .zoom/data/VirtualBkgnd_Custom 3 $((300 * kb)) $mb bg- .png

# Krita, native and in its Flatpak: its log; the resources, presets,
# autosaves and backups stay. The Flatpak's temporary folder holds a swap
# file of a session that ended 140 days ago beside a backup and an autosave.
put .local/share/krita.log $((800 * kb))
put .var/app/org.kde.krita/data/krita.log $((600 * kb))
many .local/share/krita/paintoppresets 20 $((10 * kb)) $((60 * kb)) preset- .kpp
many .var/app/org.kde.krita/data/krita/brushes 10 $((10 * kb)) $((200 * kb)) brush- .gbr
put .var/app/org.kde.krita/config/kritarc 8192
put .var/app/org.kde.krita/cache/tmp/krita-swap-2211-0 $((24 * mb))
put .var/app/org.kde.krita/cache/tmp/krita-2211-document_0-autosave.kra $((3 * mb))
put .var/app/org.kde.krita/cache/tmp/poster.kra~ $((4 * mb))
touch -h -d "140 days ago" "$home/.var/app/org.kde.krita/cache/tmp/"*
many .var/app/org.kde.krita/cache/fontconfig 3 $((10 * kb)) $((60 * kb)) fc- .cache-8
put krita-2211-document_1-autosave.kra $((2 * mb))
put Pictures/Drawings/.portrait.kra-autosave.kra $((5 * mb))
put Pictures/Drawings/portrait.kra~ $((5 * mb))
put Pictures/Drawings/portrait.kra $((5 * mb))

# Blender: projects with their fluid and cloth bakes, which stay.
put Projects/blender/ocean.blend $((8 * mb))
many Projects/blender/cache_fluid_a1b2/data 20 $((200 * kb)) $mb fluid_data_ .vdb
many Projects/blender/blendcache_ocean 30 $((20 * kb)) $((100 * kb)) cloth_0000 _00.bphys
many .config/blender/4.2/config 2 $kb $((300 * kb)) userpref- .blend

# Inkscape, GIMP and darktable: caches in the cache folder, GIMP's crash
# logs (native and Flatpak), the settings and libraries beside them.
many "$c/inkscape" 20 $kb $((30 * kb)) icon- .png
many .config/GIMP/2.10/CrashLog 3 $((10 * kb)) $((40 * kb)) gimp-crash-176734800 .txt
many .var/app/org.gimp.GIMP/config/GIMP/2.10/CrashLog 2 $((10 * kb)) $((40 * kb)) gimp-crash-176734900 .txt
put .config/GIMP/2.10/gimprc 8192
many "$c/darktable/mipmaps-0a1b2c3d.d/2" 300 $((5 * kb)) $((60 * kb)) "" .jpg
put .config/darktable/library.db $((8 * mb))
put .config/darktable/data.db $((2 * mb))
put .config/darktable/darktablerc 8192

# Kdenlive: its proxy clips and thumbnails in the cache folder; its backups
# stay, and so does a project's own Cache folder.
many "$c/kdenlive/1704190000000/proxy" 6 $mb $((4 * mb)) clip- .mkv
many "$c/kdenlive/1704190000000/audiothumbs" 20 $((10 * kb)) $((100 * kb)) at- .png
many .local/share/kdenlive/.backup 4 $((100 * kb)) $((400 * kb)) "film-2026-01-0" .kdenlive
put Videos/Film/Film.kdenlive $((200 * kb))
many Videos/Film/Cache/proxy 4 $mb $((3 * mb)) clip- .mkv
many Videos/Film/footage 4 $((4 * mb)) $((9 * mb)) MVI_ .MOV
many Videos/renders/tmp 30 $((100 * kb)) $((400 * kb)) frame-000 .png
many Projects/website/cache 20 $kb $((40 * kb)) page- .html
put Projects/website/index.html 4096

# DisplayCAL's logs beside its profiles; Firefox's minidumps; CUDA's
# compiled kernels beside NVIDIA's shaders; fontconfig's old cache folder.
many .local/share/DisplayCAL/logs 5 $((10 * kb)) $((200 * kb)) DisplayCAL- .log
put .local/share/DisplayCAL/storage/display.icc $((60 * kb))
many ".mozilla/firefox/$ff/minidumps" 3 $((200 * kb)) $((900 * kb)) 0a1b2c3d-000 .dmp
many ".mozilla/firefox/$ff/minidumps" 3 $kb $((4 * kb)) 0a1b2c3d-000 .extra
many .nv/ComputeCache 200 $((4 * kb)) $((200 * kb)) /
many .fontconfig 12 $((10 * kb)) $((80 * kb)) 0a1b2c3d4e5f6a7b -le64.cache-7

# The desktop's own: file metadata, recent files, the user's fonts.
many .local/share/gvfs-metadata 4 $((8 * kb)) $((32 * kb)) home-
many .local/share/fonts 6 $((40 * kb)) $((400 * kb)) Inter- .ttf
many .fonts 3 $((40 * kb)) $((300 * kb)) Brush- .otf
