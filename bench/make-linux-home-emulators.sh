# A student's gaming home beyond the wide home: Ryujinx (native and
# Flatpak), PCSX2, Dolphin, RetroArch, Prism Launcher with its instances, the
# Minecraft launcher, Heroic, Bottles (native and Flatpak) and Steam's
# friends' pictures, with their caches and logs beside the saves, save
# states, memory cards, BIOS, keys, mods, shader packs, instances, settings
# and credentials that stay, and look-alikes that stay too: a Minecraft
# server the user runs, a folder in Prism Launcher's instances that is no
# instance, a RetroArch Flatpak's folder without its settings, the user's
# own "logs" and "cache" folders. Sourced by bench/make-linux-home-wide.sh,
# which defines put, many, $kb and $mb; the cleaned places are listed in
# bench/linux-home-common.sh (wide_locations).

# Ryujinx: its logs and each game's compiled code and shaders.
ryujinx() {
  local r=$1 game save=1
  put "$r/Config.json" $((12 * kb))
  many "$r/Logs" 6 $((100 * kb)) $((2 * mb)) Ryujinx_1.1.1403_2026-01-0 _10-00-00.log
  for game in 0100f2c0115b6000 01006a800016e000; do
    many "$r/games/$game/cache/cpu/0" 2 $((2 * mb)) $((6 * mb)) "$game-" .cache
    many "$r/games/$game/cache/shader" 2 $((3 * mb)) $((8 * mb)) shared .data
    many "$r/bis/user/save/000000000000000$save/0" 3 $((50 * kb)) $((400 * kb)) progress .sav
    save=$((save + 1))
  done
  put "$r/system/prod.keys" $((8 * kb))
  put "$r/system/title.keys" $((4 * kb))
  many "$r/bis/system/Contents/registered/0a1b.nca" 4 $((2 * mb)) $((4 * mb)) 0
  many "$r/mods/contents/0100f2c0115b6000/60fps/exefs" 2 $((10 * kb)) $((60 * kb)) patch .ips
  put "$r/profiles.json" 2048
}
ryujinx .config/Ryujinx
ryujinx .var/app/org.ryujinx.Ryujinx/config/Ryujinx

# PCSX2: its caches and log beside the memory cards, save states, BIOS and
# snapshots.
put .config/PCSX2/inis/PCSX2.ini $((20 * kb))
put .config/PCSX2/cache/gamelist.cache $((300 * kb))
many .config/PCSX2/cache 3 $((2 * mb)) $((6 * mb)) vulkan_shaders_ .bin
put .config/PCSX2/logs/emulog.txt $((800 * kb))
many .config/PCSX2/memcards 2 $((8 * mb)) $((8 * mb)) Mcd00 .ps2
many .config/PCSX2/sstates 4 $((2 * mb)) $((5 * mb)) "SLUS-20946 (3D6AB9E5).0" .p2s
put .config/PCSX2/bios/scph39001.bin $((4 * mb))
many .config/PCSX2/snaps 3 $((200 * kb)) $((600 * kb)) "Shadow of the Colossus_" .png

# Dolphin: its log beside the memory cards, the Wii's saves and save states.
put .local/share/dolphin-emu/Logs/dolphin.log $((3 * mb))
mkdir -p "$home/.local/share/dolphin-emu/Logs/Mail"
put .local/share/dolphin-emu/GC/MemoryCardA.USA.raw $((16 * mb))
many .local/share/dolphin-emu/Wii/title/00010000/52534245/data 3 $((20 * kb)) $((200 * kb)) save .bin
many .local/share/dolphin-emu/StateSaves 3 $((3 * mb)) $((6 * mb)) GALE01.s0 ""
put .config/dolphin-emu/Dolphin.ini $((10 * kb))

# RetroArch: its logs beside the saves, states and BIOS; its Flatpak's
# folder without settings says nothing of its logs.
put .config/retroarch/retroarch.cfg $((80 * kb))
many .config/retroarch/logs 5 $((20 * kb)) $((300 * kb)) retroarch__2026_01_0 __10_00_00.log
many .config/retroarch/saves 3 $((8 * kb)) $((32 * kb)) "Chrono Trigger " .srm
many .config/retroarch/states 3 $((200 * kb)) $((800 * kb)) "Chrono Trigger.state" ""
put .config/retroarch/system/scph5501.bin $((512 * kb))
many .var/app/org.libretro.RetroArch/config/retroarch/logs 2 $((20 * kb)) $((100 * kb)) retroarch- .log

# Prism Launcher: its cache, logs and downloads' index, each instance's
# game logs and crash reports; the worlds, mods, shader packs, options,
# libraries and accounts stay, and so does a folder that is no instance.
prism=.local/share/PrismLauncher
put "$prism/prismlauncher.cfg" $((4 * kb))
put "$prism/accounts.json" $((6 * kb))
put "$prism/metacache" $((900 * kb))
many "$prism/cache/https/api.modrinth.com" 80 $kb $((60 * kb)) /
many "$prism/logs" 5 $((50 * kb)) $((500 * kb)) PrismLauncher- .log
many "$prism/libraries/org/lwjgl/lwjgl/3.3.3" 6 $((100 * kb)) $mb lwjgl- .jar
instance() {
  local folder="$prism/instances/$1" game=$2
  put "$folder/instance.cfg" 2048
  put "$folder/mmc-pack.json" 1024
  many "$folder/$game/logs" 6 $((20 * kb)) $((400 * kb)) "2026-01-0" -1.log.gz
  put "$folder/$game/logs/latest.log" $((600 * kb))
  many "$folder/$game/crash-reports" 2 $((20 * kb)) $((60 * kb)) crash-2026-01-0 _10.00.00-client.txt
  many "$folder/$game/saves/World/region" 4 $((200 * kb)) $mb r.0. .mca
  put "$folder/$game/saves/World/level.dat" 4096
  many "$folder/$game/mods" 5 $((100 * kb)) $((2 * mb)) mod- .jar
  many "$folder/$game/shaderpacks" 1 $((2 * mb)) $((4 * mb)) ComplementaryReimagined .zip
  put "$folder/$game/options.txt" 4096
}
instance "Fabulously Optimized" minecraft
instance "Old Beta" .minecraft
many "$prism/instances/notes/minecraft/logs" 2 $kb $((8 * kb)) latest .log

# The Minecraft launcher's logs beside its settings, accounts and
# credentials.
put .minecraft/launcher_log.txt $((700 * kb))
put .minecraft/launcher_cef_log.txt $((300 * kb))
for file in launcher_profiles.json launcher_accounts.json launcher_msa_credentials.bin launcher_settings.json \
  launcher_ui_state.json; do
  put ".minecraft/$file" $((4 * kb))
done

# Heroic: game pictures, the stores' libraries and each game's last log,
# beside the games' settings and the stores' logins.
put .config/heroic/config.json $((8 * kb))
many .config/heroic/images-cache 60 $((20 * kb)) $((300 * kb)) /
many .config/heroic/store_cache 3 $((200 * kb)) $((2 * mb)) library- .json
for game in Fortnite Sugar Hades; do
  put ".config/heroic/GamesConfig/$game-lastPlay.log" $((150 * kb))
  put ".config/heroic/GamesConfig/$game.json" 2048
done
put .config/heroic/legendaryConfig/legendary/user.json 4096

# Bottles: its downloads beside the bottles and runners, natively and in its
# Flatpak.
bottles() {
  local b=$1
  put "$b/data.yml" 2048
  put "$b/library.yml" 1024
  many "$b/temp" 2 $((10 * mb)) $((20 * mb)) component- .tar.xz
  put "$b/bottles/Games/bottle.yml" 4096
  many "$b/bottles/Games/drive_c/users/me/AppData/Roaming/Game" 3 $((20 * kb)) $((200 * kb)) save
  many "$b/runners/soda-7.0-9/lib/wine" 5 $((200 * kb)) $((2 * mb)) lib .so
}
bottles .local/share/bottles
bottles .var/app/com.usebottles.bottles/data/bottles

# Steam's friends' pictures beside its logins.
many .local/share/Steam/config/avatarcache 40 $((4 * kb)) $((40 * kb)) / .png
put .local/share/Steam/config/loginusers.vdf 2048

# A Minecraft server the user runs, and the user's own logs and cache.
many Games/mc-server/logs 4 $((20 * kb)) $((300 * kb)) "2026-01-0" -1.log.gz
put Games/mc-server/logs/latest.log $((200 * kb))
many Games/mc-server/crash-reports 1 $((20 * kb)) $((40 * kb)) crash-2026-01-0 _10.00.00-server.txt
put Games/mc-server/server.properties 2048
many Games/mc-server/world/region 3 $((200 * kb)) $mb r.0. .mca
many Games/emulation/logs 3 $((10 * kb)) $((40 * kb)) speedrun- .log
many Games/emulation/cache 3 $((10 * kb)) $((40 * kb)) notes- .txt
