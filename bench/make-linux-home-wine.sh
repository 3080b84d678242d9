# A student's gaming laptop and a musician's Windows plugins beyond the wide
# home: Wine prefixes made by Wine itself, Steam's Proton (native and
# Flatpak), Lutris, Heroic and Bottles (native and Flatpak), with installers'
# and games' leftovers in their temporary folders; Unity's player logs,
# Unreal's logs and crash reports (native and in a prefix), Paradox's games'
# logs and crash dumps and Proton's logs in the home. Beside them what stays:
# the prefixes' registry, programs, saves and settings, a fresh download and
# an autosave in a temporary folder, folders only shaped like a prefix or a
# game's, and the user's own logs and temp folders. Sourced by
# bench/make-linux-home-wide.sh, which defines put, many, $kb and $mb; the
# cleaned places are listed in bench/linux-home-common.sh (wine_locations,
# wine_kept).

# prefix FOLDER USER: a Wine prefix as Wine makes one: the registry beside
# the C: drive with its system files, the drive letters (z: is the whole
# system), and for a Unix user the Documents and Music Wine links into the
# home (Proton's steamuser keeps real folders).
prefix() {
  local folder=$1 user=$2
  put "$folder/system.reg" $((2 * mb))
  put "$folder/user.reg" $((300 * kb))
  put "$folder/userdef.reg" $((40 * kb))
  put "$folder/.update-timestamp" 11
  many "$folder/drive_c/windows/system32" 30 $((20 * kb)) $((400 * kb)) dll- .dll
  many "$folder/drive_c/windows/syswow64" 20 $((20 * kb)) $((300 * kb)) dll- .dll
  mkdir -p "$home/$folder/dosdevices" "$home/$folder/drive_c/users/$user/AppData/Roaming"
  ln -s ../drive_c "$home/$folder/dosdevices/c:"
  ln -s / "$home/$folder/dosdevices/z:"
  if [ "$user" != steamuser ]; then
    ln -s "$home/Documents" "$home/$folder/drive_c/users/$user/Documents"
    ln -s "$home/Music" "$home/$folder/drive_c/users/$user/Music"
  fi
}

# ~/.wine: the musician's plugins and their installers' leftovers.
w=.wine/drive_c/users/me
prefix .wine me
many ".wine/drive_c/Program Files/Common Files/VST3/Synth.vst3" 6 $((200 * kb)) $((4 * mb)) part- .dll
put "$w/AppData/Roaming/Synth/settings.xml" $((8 * kb))
put "$w/AppData/Local/Synth/license.key" 900
many "$w/AppData/Local/Temp/is-4F2A1.tmp" 3 $mb $((12 * mb)) setup- .tmp
many "$w/AppData/Local/Temp/{0A1B2C3D-4E5F}" 4 $((200 * kb)) $((2 * mb)) msi- .cab
put "$w/AppData/Local/Temp/SynthInstall.log" $((300 * kb))
put "$w/AppData/Local/Temp/plugin-update.part" $((6 * mb))
put "$w/AppData/Local/Temp/Untitled-autosave.als" $((400 * kb))
many .wine/drive_c/windows/temp 5 $((100 * kb)) $((900 * kb)) msi .log

# Steam's Proton prefixes: a game's shader and crash handler leftovers, its
# saves under AppData and Documents/My Games; an Unreal game's logs and
# crash reports beside its settings and saves.
s=.local/share/Steam/steamapps/compatdata
for game in 1245620 526870; do
  prefix "$s/$game/pfx" steamuser
  put "$s/$game/version" 20
  put "$s/$game/config_info" 400
done
p=$s/1245620/pfx/drive_c/users/steamuser
many "$p/AppData/Local/Temp/UnityCrashHandler" 2 $((2 * mb)) $((8 * mb)) crash- .dmp
many "$p/AppData/Local/Temp/dxvk-cache" 20 $((100 * kb)) $mb state- .tmp
many "$p/AppData/Roaming/EldenRing/76561198000000000" 2 $((10 * mb)) $((12 * mb)) ER000 .sl2
put "$p/Documents/My Games/EldenRing/GraphicsConfig.xml" $((4 * kb))
many "$s/1245620/pfx/drive_c/windows/temp" 3 $((500 * kb)) $((3 * mb)) vcredist- .log
u=$s/526870/pfx/drive_c/users/steamuser/AppData/Local/FactoryGame/Saved
put "$u/Config/Windows/GameUserSettings.ini" $((6 * kb))
put "$u/Config/Windows/Engine.ini" $((2 * kb))
many "$u/Logs" 6 $((200 * kb)) $((4 * mb)) FactoryGame-backup- .log
put "$u/Logs/FactoryGame.log" $((3 * mb))
many "$u/Crashes/UECC-Windows-7E1F2A" 2 $((300 * kb)) $((3 * mb)) UEMinidump .dmp
put "$u/Crashes/UECC-Windows-7E1F2A/CrashContext.runtime-xml" $((40 * kb))
many "$u/SaveGames/76561198000000000" 3 $((2 * mb)) $((6 * mb)) world- .sav

# Steam's Flatpak: its prefixes, its games' Unity logs and Proton's log in
# the home it gives its games.
f=.var/app/com.valvesoftware.Steam
prefix "$f/.local/share/Steam/steamapps/compatdata/1145360/pfx" steamuser
h=$f/.local/share/Steam/steamapps/compatdata/1145360/pfx/drive_c
many "$h/users/steamuser/AppData/Local/Temp" 8 $((100 * kb)) $mb hades- .tmp
many "$h/windows/temp" 2 $((200 * kb)) $mb dotnet- .log
many "$h/users/steamuser/Documents/Saved Games/Hades" 4 $((100 * kb)) $((400 * kb)) Profile .sav
put "$f/.config/unity3d/Mega Crit/SlayTheSpire2/Player.log" $((600 * kb))
put "$f/.config/unity3d/Mega Crit/SlayTheSpire2/prefs" $((4 * kb))
put "$f/steam-1145360.log" $((12 * mb))

# Lutris' game folders in ~/Games: Battle.net's prefix, and an older one
# whose profile keeps its temporary files in Local Settings/Temp.
prefix Games/battlenet me
many "Games/battlenet/drive_c/Program Files (x86)/Battle.net" 20 $((200 * kb)) $((3 * mb)) bnet- .dll
many Games/battlenet/drive_c/users/me/AppData/Local/Temp/Battle.net 12 $mb $((8 * mb)) Agent- .tmp
many Games/battlenet/drive_c/users/me/AppData/Local/Temp/WinSxS 40 $((50 * kb)) $((400 * kb)) manifest- .tmp
prefix Games/diablo2 me
many "Games/diablo2/drive_c/users/me/Local Settings/Temp" 4 $((100 * kb)) $((2 * mb)) d2- .tmp
many "Games/diablo2/drive_c/Program Files/Diablo II/Save" 3 $((10 * kb)) $((40 * kb)) Hero .d2s

# Heroic: a GOG game's prefix made by Wine, the game installed beside it.
prefix "Games/Heroic/Prefixes/default/Celeste" me
many "Games/Heroic/Prefixes/default/Celeste/drive_c/users/me/AppData/Local/Temp" 6 $((100 * kb)) $mb galaxy- .tmp
many Games/Heroic/Celeste 4 $((2 * mb)) $((6 * mb)) Content- .pak
put "Games/Heroic/Prefixes/default/Celeste/drive_c/users/me/AppData/LocalLow/Celeste/Saves/0.celeste" $((20 * kb))

# Bottles (native and Flatpak): a bottle for the musician's plugins, an
# older one for an office program whose profile keeps Temp in its folder.
b=.local/share/bottles/bottles/Plugins
prefix "$b" me
put "$b/bottle.yml" $((3 * kb))
many "$b/drive_c/users/me/AppData/Local/Temp" 6 $((300 * kb)) $((4 * mb)) render- .wav
fb=.var/app/com.usebottles.bottles/data/bottles/bottles/Office
prefix "$fb" me
put "$fb/bottle.yml" $((3 * kb))
many "$fb/drive_c/users/me/Temp" 5 $((100 * kb)) $mb office- .tmp
many "$fb/drive_c/users/me/AppData/Roaming/Microsoft/Templates" 3 $((20 * kb)) $((80 * kb)) Normal .dotm

# Game engines' own logs and crash dumps, beside the games' settings and saves.
many ".config/unity3d/Team Cherry/Hollow Knight" 2 $((200 * kb)) $((900 * kb)) user .dat
put ".config/unity3d/Team Cherry/Hollow Knight/prefs" $((6 * kb))
put ".config/unity3d/Team Cherry/Hollow Knight/Player.log" $((900 * kb))
put ".config/unity3d/Team Cherry/Hollow Knight/Player-prev.log" $((700 * kb))
put ".config/unity3d/IronGate/Valheim/Player.log" $((2 * mb))
many ".config/unity3d/IronGate/Valheim/worlds_local" 2 $((4 * mb)) $((8 * mb)) Dedicated .db
e=.config/Epic/Pavlov/Saved
put "$e/Config/LinuxNoEditor/GameUserSettings.ini" $((6 * kb))
many "$e/Logs" 5 $((300 * kb)) $((3 * mb)) Pavlov-backup- .log
many "$e/Crashes/UECC-Linux-3B4C5D" 1 $((2 * mb)) $((2 * mb)) minidump .dmp
many "$e/SaveGames" 2 $((50 * kb)) $((200 * kb)) slot .sav
for game in Stellaris "Hearts of Iron IV"; do
  d=".local/share/Paradox Interactive/$game"
  many "$d/logs" 8 $((50 * kb)) $mb log- .log
  many "$d/crashes/20260102_101500" 2 $((500 * kb)) $((2 * mb)) exception- .dmp
  many "$d/save games" 3 $((2 * mb)) $((5 * mb)) autosave- .sav
  many "$d/mod" 4 $kb $((4 * kb)) mod- .mod
  put "$d/settings.txt" $((4 * kb))
done
put steam-1245620.log $((30 * mb))
put steam-526870.log $((8 * mb))

# Look-alikes that stay: an unpacked game with a C: drive but no registry,
# a prefix kept as a backup, a Saved without a game's Config, the user's own
# Unreal project, logs and temp folders, and notes named like Proton's logs.
many Games/Extracted-Game/drive_c/windows/temp 3 $((100 * kb)) $((500 * kb)) setup- .log
prefix Backups/wine-2023 me
many Backups/wine-2023/drive_c/users/me/AppData/Local/Temp 4 $((100 * kb)) $((600 * kb)) old- .tmp
many .config/Epic/MyProject/Saved/Logs 3 $((10 * kb)) $((60 * kb)) notes- .log
put Projects/ue-game/Saved/Config/LinuxEditor/EditorPerProjectUserSettings.ini $((4 * kb))
many Projects/ue-game/Saved/Logs 3 $((50 * kb)) $((300 * kb)) UnrealBuildTool- .log
many Games/MyMod/temp 3 $((50 * kb)) $((200 * kb)) build- .tmp
many Games/MyMod/logs 3 $((20 * kb)) $((100 * kb)) run- .log
many ".local/share/Other Studio/Game/logs" 2 $((20 * kb)) $((60 * kb)) own- .log
put steam-notes.log $((4 * kb))
put steam-install.txt $((2 * kb))
put .config/other-app/Player.log $((10 * kb))

# Installers and games ended weeks ago (a session's autosave too); a
# download is still going.
find "$home/.wine" "$home/.local/share/Steam/steamapps/compatdata" "$home/$f/.local/share/Steam/steamapps/compatdata" \
  "$home/Games" "$home/.local/share/bottles" "$home/.var/app/com.usebottles.bottles" "$home/Backups" \
  -exec touch -h -d "40 days ago" {} +
touch "$home/$w/AppData/Local/Temp/plugin-update.part"
