# The locations of a Linux desktop's home that the fresh selection cleans, as
# bench/make-linux-home.sh fills them; sourced, not run. Written out here from
# the README's table, not taken from the program, so a location the program
# missed shows as missing coverage. Folders only, none inside another.

# The Linux locations of the cleanup targets.
table_locations=(
  .cache
  .config/google-chrome/Default/GPUCache
  ".config/google-chrome/Profile 1/GPUCache"
  .config/google-chrome/GrShaderCache
  .config/google-chrome/ShaderCache
  .config/google-chrome/component_crx_cache
  ".config/google-chrome/Crash Reports/completed"
  .config/chromium/Default/GPUCache
  .config/Code/Cache
  ".config/Code/Code Cache"
  .config/Code/CachedData
  .config/Code/CachedExtensionVSIXs
  .config/Code/GPUCache
  .config/Code/logs
  .config/Slack/Cache
  ".config/Slack/Code Cache"
  .config/Slack/GPUCache
  .local/share/pnpm/store
  .local/share/Steam/appcache
  .local/share/Steam/depotcache
  .local/share/Steam/logs
  .local/share/Steam/steamapps/shadercache
  .minecraft/webcache2
  .minecraft/logs
)

# Locations that were already where a Linux home keeps them.
other_locations=(
  .npm/_cacache
  .cargo/registry/cache
)

# The wide home (make-linux-home.sh --wide): its cache folder is moved here,
# and ~/.cache, which the targets then no longer read, is outside.
wide_cache=.local/cache

# Its further locations, beside table_locations (with .cache read as
# $wide_cache).
wide_locations=(
  .thumbnails
  .pnpm-store
  .local/share/xorg/Xorg.0.log
  .local/share/xorg/Xorg.0.log.old
  .local/share/xorg/Xorg.1.log
  .config/VSCodium/Cache ".config/VSCodium/Code Cache" .config/VSCodium/CachedData .config/VSCodium/GPUCache
  .config/VSCodium/logs
  .config/Cursor/Cache ".config/Cursor/Code Cache" .config/Cursor/CachedData .config/Cursor/GPUCache
  .config/Cursor/logs
  .config/discord/Cache ".config/discord/Code Cache" .config/discord/GPUCache
  .var/app/org.gimp.GIMP/cache
  .var/app/org.libreoffice.LibreOffice/cache
  .var/app/com.spotify.Client/cache
  .var/app/org.videolan.VLC/cache
  .var/app/org.kde.kdenlive/cache
  .var/app/org.gnome.Builder/cache
  .var/app/com.obsproject.Studio/cache
  .var/app/org.telegram.desktop/cache
  .var/app/com.github.tchx84.Flatseal/cache
  .var/app/com.valvesoftware.Steam/.cache
  .var/app/com.valvesoftware.Steam/.local/share/Steam/appcache
  .var/app/org.mozilla.firefox/cache
  .var/app/com.google.Chrome/cache
  .var/app/com.google.Chrome/config/google-chrome/Default/GPUCache
  .var/app/com.brave.Browser/cache
  .var/app/com.visualstudio.code/config/Code/Cache
  .var/app/com.visualstudio.code/config/Code/CachedData
  .var/app/com.discordapp.Discord/config/discord/Cache
  .var/app/org.keepassxc.KeePassXC/cache
  snap/spotify/84/.cache
  snap/spotify/common/.cache
  snap/firefox/common/.cache
  snap/chromium/common/.cache
  snap/code/174/.config/Code/CachedData
  snap/slack/120/.config/Slack/Cache
)
# Each browser channel's engine caches under ~/.config.
for browser in BraveSoftware/Brave-Browser BraveSoftware/Brave-Browser-Beta BraveSoftware/Brave-Browser-Nightly \
  google-chrome-beta google-chrome-unstable microsoft-edge microsoft-edge-beta microsoft-edge-dev vivaldi opera; do
  for profile in Default Profile_1; do
    [ "$profile" = Profile_1 ] && [ "$browser" != microsoft-edge ] && continue
    wide_locations+=(".config/$browser/$profile/GPUCache" ".config/$browser/$profile/Code Cache")
  done
  wide_locations+=(".config/$browser/GrShaderCache" ".config/$browser/ShaderCache"
    ".config/$browser/component_crx_cache")
done

# What lies inside those locations but is not a cache: user data programs
# keep in the cache folder, and a Flatpak's temporary files used in the last
# three days. It must stay, and is not part of what the targets cover.
wide_kept=(
  "$wide_cache/ibus/libpinyin"
  "$wide_cache/sessions"
  "$wide_cache/keepassxc"
  "$wide_cache/JetBrains/IdeaIC2024.1/LocalHistory"
  "$wide_cache/JetBrains/PyCharm2024.2/LocalHistory"
  "$wide_cache/pypoetry/virtualenvs"
  "$wide_cache/huggingface"
  .var/app/org.keepassxc.KeePassXC/cache/keepassxc
  .var/app/org.gimp.GIMP/cache/tmp
)

# The developer's and gamer's desktop in the wide home
# (bench/make-linux-home-desktop.sh): Electron apps and a browser found by
# their folders' layout, logs, crash dumps and further caches.
for app in .config/teams-for-linux .config/Element .config/Signal .config/obsidian \
  .var/app/im.riot.Riot/config/Element .var/app/md.obsidian.Obsidian/config/obsidian \
  snap/postman/210/.config/Postman; do
  wide_locations+=("$app/Cache" "$app/Code Cache" "$app/GPUCache" "$app/DawnCache" "$app/GrShaderCache"
    "$app/logs" "$app/Crashpad/completed" "$app/Crashpad/pending")
done
for v in 8.5 8.7; do
  for i in 1 2 3 4 5 6; do wide_locations+=(".gradle/daemon/$v/daemon-$((4000 + i)).out.log"); done
done
wide_locations+=(
  ".config/thorium/Default/Code Cache" .config/thorium/Default/GPUCache .config/thorium/GrShaderCache
  ".config/thorium/Crash Reports/pending"
  .config/Slack/logs
  ".config/google-chrome/Crash Reports/pending" ".config/BraveSoftware/Brave-Browser/Crash Reports/pending"
  ".mozilla/firefox/Crash Reports/pending" ".mozilla/firefox/Crash Reports/submitted"
  hs_err_pid31337.log hs_err_pid40404.log hs_err_pid51515.log java_error_in_idea_7777.log
  java_error_in_pycharm_8888.log
  .local/state/nvim/lsp.log .local/state/nvim/conform.log .local/state/kwalletd/kwalletd.log
  .xsession-errors .xsession-errors.old .var/app/com.obsproject.Studio/config/obs-studio/logs
  .local/share/sddm/wayland-session.log .local/share/sddm/xorg-session.log .npm/_logs
  .local/share/TelegramDesktop/tdata/user_data/cache .local/share/TelegramDesktop/tdata/user_data/media_cache
  .var/app/org.telegram.desktop/data/TelegramDesktop/tdata/user_data/cache
  .var/app/org.telegram.desktop/data/TelegramDesktop/tdata/user_data/media_cache
  .local/share/Steam/config/htmlcache/Cache ".local/share/Steam/config/htmlcache/Code Cache"
  .local/share/Steam/config/htmlcache/GPUCache
  .nv/GLCache .gradle/wrapper/dists .nvm/.cache
)
# The designer's and video editor's home in the wide home
# (bench/make-linux-home-studio.sh): Electron apps with their partitions
# (natively and in a Snap), editing, meeting and colour programs' logs and
# crash logs, OBS's browser caches, Firefox's minidumps, CUDA's kernels,
# fontconfig's old cache files, and a Flatpak's old temporary files.
for app in .config/Ferdium snap/figma-linux/180/.config/figma-linux; do
  wide_locations+=("$app/Cache" "$app/Code Cache" "$app/GPUCache" "$app/DawnCache" "$app/GrShaderCache"
    "$app/logs" "$app/Crashpad/completed" "$app/Crashpad/pending")
done
for partition in .config/Ferdium/Partitions/service-whatsapp-1a2b .config/Ferdium/Partitions/service-slack-3c4d \
  .config/Ferdium/Partitions/service-gmail-5e6f .config/Ferdium/Partitions/service-telegram-7a8b \
  .config/teams-for-linux/Partitions/teams-4-linux; do
  wide_locations+=("$partition/Cache" "$partition/Code Cache" "$partition/GPUCache" "$partition/DawnGraphiteCache"
    "$partition/DawnWebGPUCache")
done
wide_locations+=(
  .config/obs-studio/logs .config/obs-studio/crashes .config/obs-studio/profiler_data
  .config/obs-studio/plugin_config/obs-browser/Cache ".config/obs-studio/plugin_config/obs-browser/Code Cache"
  .config/obs-studio/plugin_config/obs-browser/GPUCache
  .local/share/DaVinciResolve/logs .zoom/logs
  .local/share/krita.log .var/app/org.kde.krita/data/krita.log .var/app/org.kde.krita/cache
  .config/GIMP/2.10/CrashLog .var/app/org.gimp.GIMP/config/GIMP/2.10/CrashLog
  .local/share/DisplayCAL/logs .mozilla/firefox/abcd1234.default-release/minidumps .nv/ComputeCache
)
for i in 0 1 2 3 4 5 6 7 8 9 10 11; do wide_locations+=(".fontconfig/0a1b2c3d4e5f6a7b$i-le64.cache-7"); done
# A Krita session's autosave and backup copy in its Flatpak's temporary
# folder: they stay, however old.
wide_kept+=(.var/app/org.kde.krita/cache/tmp/krita-2211-document_0-autosave.kra
  .var/app/org.kde.krita/cache/tmp/poster.kra~)

# The scientist's and sysadmin's home in the wide home
# (bench/make-linux-home-lab.sh): conda's and mamba's packages, Jupyter's
# connection files of ended kernels, MATLAB's crash dumps and Java logs, TeX
# Live's font caches, Docker Desktop's, VirtualBox's, minikube's and
# RStudio's logs, minikube's downloads, Ansible's temporary files, kubectl's
# and Thunderbird's caches.
wide_locations+=(
  miniconda3/pkgs micromamba/pkgs .conda/pkgs .local/share/rstudio/log
  .local/share/jupyter/runtime/kernel-0a1b2c3d-1111-4e5f-8a9b-0c1d2e3f4a5b.json
  .local/share/jupyter/runtime/kernel-6a7b8c9d-2222-4e5f-8a9b-0c1d2e3f4a5b.json
  .local/share/jupyter/runtime/kernel-1e2f3a4b-3333-4e5f-8a9b-0c1d2e3f4a5b.json
  .local/share/jupyter/runtime/jpserver-4999999.json .local/share/jupyter/runtime/jpserver-4999999-open.html
  matlab_crash_dump.18231-1 matlab_crash_dump.18231-2 matlab_crash_dump.30117-1
  java.log.18231 java.log.30117 java.log.41002
  .texlive2022/texmf-var/luatex-cache .texlive2022/texmf-var/fonts/pk .docker/desktop/log
  "VirtualBox VMs/Ubuntu 24.04/Logs" "VirtualBox VMs/Windows 11/Logs"
  .config/VirtualBox/VBoxSVC.log .config/VirtualBox/VBoxSVC.log.1 .config/VirtualBox/VBoxSVC.log.2
  .config/VirtualBox/selectorwindow.log
  .minikube/cache .minikube/logs .ansible/tmp .kube/cache .thunderbird/a1b2.default-release/minidumps
)
# What projects link into, in the cache folder: renv's package cache and
# the Terraform plugin cache ~/.terraformrc names. They stay.
wide_kept+=("$wide_cache/R/renv/cache" "$wide_cache/terraform/plugins")

# The gaming laptop's Wine prefixes and game engines' files in the wide home
# (bench/make-linux-home-wine.sh): the prefixes' temporary folders, Unity's
# player logs, Unreal's logs and crash reports (native and in a prefix),
# Paradox's games' logs and crash dumps, Proton's logs.
compatdata=.local/share/Steam/steamapps/compatdata
flatpak_steam=.var/app/com.valvesoftware.Steam
wine_locations=(
  .wine/drive_c/users/me/AppData/Local/Temp .wine/drive_c/windows/temp
  $compatdata/1245620/pfx/drive_c/users/steamuser/AppData/Local/Temp $compatdata/1245620/pfx/drive_c/windows/temp
  $flatpak_steam/$compatdata/1145360/pfx/drive_c/users/steamuser/AppData/Local/Temp
  $flatpak_steam/$compatdata/1145360/pfx/drive_c/windows/temp
  Games/battlenet/drive_c/users/me/AppData/Local/Temp "Games/diablo2/drive_c/users/me/Local Settings/Temp"
  Games/Heroic/Prefixes/default/Celeste/drive_c/users/me/AppData/Local/Temp
  .local/share/bottles/bottles/Plugins/drive_c/users/me/AppData/Local/Temp
  .var/app/com.usebottles.bottles/data/bottles/bottles/Office/drive_c/users/me/Temp
  $compatdata/526870/pfx/drive_c/users/steamuser/AppData/Local/FactoryGame/Saved/Logs
  $compatdata/526870/pfx/drive_c/users/steamuser/AppData/Local/FactoryGame/Saved/Crashes
  ".config/unity3d/Team Cherry/Hollow Knight/Player.log" ".config/unity3d/Team Cherry/Hollow Knight/Player-prev.log"
  .config/unity3d/IronGate/Valheim/Player.log "$flatpak_steam/.config/unity3d/Mega Crit/SlayTheSpire2/Player.log"
  .config/Epic/Pavlov/Saved/Logs .config/Epic/Pavlov/Saved/Crashes
  ".local/share/Paradox Interactive/Stellaris/logs" ".local/share/Paradox Interactive/Stellaris/crashes"
  ".local/share/Paradox Interactive/Hearts of Iron IV/logs"
  ".local/share/Paradox Interactive/Hearts of Iron IV/crashes"
  steam-1245620.log steam-526870.log $flatpak_steam/steam-1145360.log
)
wide_locations+=("${wine_locations[@]}")
# A download still going and a session's autosave in a prefix's temporary
# folder: they stay.
wine_kept=(.wine/drive_c/users/me/AppData/Local/Temp/plugin-update.part
  .wine/drive_c/users/me/AppData/Local/Temp/Untitled-autosave.als)
wide_kept+=("${wine_kept[@]}")

# Its places in npm's and Cargo's sections, which the table's coverage
# leaves out (as it does their older places).
wide_others=(.npm/_npx .cargo/registry/index .cargo/git/db)
# Downloaded models in the cache folder: they stay.
wide_kept+=("$wide_cache/whisper" "$wide_cache/clip" "$wide_cache/gpt4all" "$wide_cache/voice-app/models"
  "$wide_cache/embed-app/minilm")

# The student's gaming home in the wide home
# (bench/make-linux-home-emulators.sh): emulators' and game launchers' caches
# and logs, each beside the file its program keeps there, and Steam's
# friends' pictures. The saves, instances, settings and look-alikes beside
# them are outside these places.
for ryujinx in .config/Ryujinx .var/app/org.ryujinx.Ryujinx/config/Ryujinx; do
  wide_locations+=("$ryujinx/Logs" "$ryujinx/games/0100f2c0115b6000/cache" "$ryujinx/games/01006a800016e000/cache")
done
wide_locations+=(
  .config/PCSX2/cache .config/PCSX2/logs .local/share/dolphin-emu/Logs/dolphin.log .config/retroarch/logs
  .local/share/PrismLauncher/cache .local/share/PrismLauncher/logs .local/share/PrismLauncher/metacache
  ".local/share/PrismLauncher/instances/Fabulously Optimized/minecraft/logs"
  ".local/share/PrismLauncher/instances/Fabulously Optimized/minecraft/crash-reports"
  ".local/share/PrismLauncher/instances/Old Beta/.minecraft/logs"
  ".local/share/PrismLauncher/instances/Old Beta/.minecraft/crash-reports"
  .minecraft/launcher_log.txt .minecraft/launcher_cef_log.txt .config/heroic/images-cache .config/heroic/store_cache
  .local/share/bottles/temp .var/app/com.usebottles.bottles/data/bottles/temp .local/share/Steam/config/avatarcache
)
for game in Fortnite Sugar Hades; do wide_locations+=(".config/heroic/GamesConfig/$game-lastPlay.log"); done
# The musician's home in the wide home (bench/make-linux-home-music.sh):
# audio and video programs' caches, logs and crash dumps, and the engine
# caches and crash dumps of Chromium's Snap in its shared folder. The
# sessions, projects, scores and settings beside them are outside.
wide_locations+=(
  .local/share/Meltytech/Shotcut/proxies .local/share/Meltytech/Shotcut/thumbnails
  .local/share/Meltytech/Shotcut/shotcut-log.txt .BitwigStudio/cache .BitwigStudio/log
  .BitwigStudio/BITWIG_ENGINE_CRASH.txt .BitwigStudio/bitwig-studio-jvm-crash.log .config/REAPER/ReaPack/cache
  .log/jack/jackdbus.log .hydrogen/hydrogen.log .config/libreoffice/4/crash
  snap/chromium/common/chromium/Default/GPUCache "snap/chromium/common/chromium/Default/Code Cache"
  snap/chromium/common/chromium/GrShaderCache snap/chromium/common/chromium/ShaderCache
  snap/chromium/common/chromium/component_crx_cache "snap/chromium/common/chromium/Crash Reports/completed"
  "snap/chromium/common/chromium/Crash Reports/pending"
)
for i in 0 1 2 3 4 5; do
  wide_locations+=(".local/share/MuseScore/MuseScore4/logs/MuseScore_26010${i}_100000.log")
done

# The program's own folders, which a run writes its history and log into.
program_folders=(
  .local/share/VexoCleaner
  .local/state/VexoCleaner
)

# Reads "[--wide] DIR" for the compare scripts (`script` names the caller in
# the usage line): sets `home` (absolute) and `wide`. With --wide the wide
# home's further locations join the lists, the cache location becomes its
# moved cache folder (exported as XDG_CACHE_HOME), and `kept` lists the user
# data inside the locations, relative to the home; else `kept` is empty.
read_home_arguments() {
  local script=$1
  shift
  wide=no
  if [ "${1:-}" = --wide ]; then
    wide=yes
    shift
  fi
  if [ $# -ne 1 ]; then
    echo "usage: $script [--wide] DIR" >&2
    exit 2
  fi
  home=$(cd "$1" && pwd)
  kept=()
  if [ "$wide" = yes ]; then
    local k
    for k in "${!table_locations[@]}"; do
      if [ "${table_locations[$k]}" = .cache ]; then table_locations[$k]=$wide_cache; fi
    done
    table_locations+=("${wide_locations[@]}")
    other_locations+=("${wide_others[@]}")
    kept=("${wide_kept[@]}")
    export XDG_CACHE_HOME="$home/$wide_cache"
  else
    unset XDG_CACHE_HOME
  fi
}
