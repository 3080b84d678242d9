<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- The program's texts as a Linux desktop words them. Each source is an
     English text of the program, its lookup key; only texts that name another
     system, or that count, have an entry. "%{one|other}" after a number
     chooses the singular for 1 and the plural for any other count. -->
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>VexoCleaner</name>
    <!-- The computer, the system -->
    <message>
        <source>Give your Mac a quick clean</source>
        <translation>Give your computer a quick clean</translation>
    </message>
    <message>
        <source>Your Mac is already clean</source>
        <translation>Your computer is already clean</translation>
    </message>
    <message>
        <source>Your Mac now has %@ more free space.</source>
        <translation>Your computer now has %@ more free space.</translation>
    </message>
    <message>
        <source>this Mac</source>
        <translation>this computer</translation>
    </message>
    <message>
        <source>Every cleanup and every deletion is recorded here, on this Mac.</source>
        <translation>Every cleanup and every deletion is recorded here, on this computer.</translation>
    </message>
    <message>
        <source>Nothing has been deleted on this Mac yet.</source>
        <translation>Nothing has been deleted on this computer yet.</translation>
    </message>
    <message>
        <source>Start with a preview. It lists everything the cleaner would remove and changes nothing on your Mac.</source>
        <translation>Start with a preview. It lists everything the cleaner would remove and changes nothing on your computer.</translation>
    </message>
    <message>
        <source>Working… You can keep using your Mac. Press Stop at any time; anything not yet removed stays where it is.</source>
        <translation>Working… You can keep using your computer. Press Stop at any time; anything not yet removed stays where it is.</translation>
    </message>
    <message>
        <source>Nothing to clean. Your Mac is already tidy.</source>
        <translation>Nothing to clean. Your computer is already tidy.</translation>
    </message>
    <message>
        <source>Caches shared by every account on this Mac.</source>
        <translation>Caches shared by every account on this computer.</translation>
    </message>
    <message>
        <source>Crash and hang reports kept by macOS for diagnostics.</source>
        <translation>Crash and hang reports kept by the system for diagnostics.</translation>
    </message>
    <message>
        <source>Part of macOS and cannot be removed.</source>
        <translation>Part of the system and cannot be removed.</translation>
    </message>
    <message>
        <source>This application is part of macOS</source>
        <translation>This application is part of the system</translation>
    </message>
    <message>
        <source>macOS</source>
        <translation>System</translation>
    </message>
    <message>
        <source>macOS would not remove this, even with administrator rights. It may be in use.</source>
        <translation>The system would not remove this, even with administrator rights. It may be in use.</translation>
    </message>
    <message>
        <source>Part of this space will show as free within a day, once macOS clears its Time Machine copy.</source>
        <translation>Part of this space will show as free within a day, once the system clears its snapshot copy.</translation>
    </message>
    <message>
        <source>macOS may take a little while to show all of this space as free.</source>
        <translation>The system may take a little while to show all of this space as free.</translation>
    </message>
    <message>
        <source>The cleaner runs inside this app: nothing extra has to be installed, no data leaves this Mac, and every system-level change goes through macOS's own administrator prompt.</source>
        <translation>The cleaner runs inside this app: nothing extra has to be installed, no data leaves this computer, and every system-level change goes through the system's own administrator password prompt.</translation>
    </message>
    <!-- The administrator password -->
    <message>
        <source>Caches, logs and temporary files used by every account on this Mac. Needs your Mac's login password.</source>
        <translation>Caches, logs and temporary files used by every account on this computer. Needs the administrator password.</translation>
    </message>
    <message>
        <source>System locations need your Mac's login password. macOS will ask for it once.</source>
        <translation>System locations need the administrator password. The system will ask for it once.</translation>
    </message>
    <message>
        <source>System locations need administrator rights — macOS asks for them once, for %lld location(s).</source>
        <translation>System locations need administrator rights — the system asks for the administrator password once, for %lld %{location|locations}.</translation>
    </message>
    <message>
        <source>Covers /Library/Caches, /Library/Logs, system crash reports, temporary folders, and shared Simulator caches in /Library/Developer/CoreSimulator/Caches. macOS asks for your password once to clean these locations. If you cancel, these locations are left alone.</source>
        <translation>Covers the system's crash reports in /var/crash and /var/lib/systemd/coredump, the package managers' downloaded packages in /var/cache, and temporary files unused for three days in /tmp and /var/tmp. The system asks for the administrator password once to clean these locations. If you cancel, these locations are left alone.</translation>
    </message>
    <!-- Confirming before removal: no fingerprint reader or passcode of the system's own -->
    <message>
        <source>Touch ID</source>
        <translation>your password</translation>
    </message>
    <message>
        <source>your device passcode</source>
        <translation>your password</translation>
    </message>
    <message>
        <source>Touch ID could not complete: </source>
        <translation>Confirmation could not complete: </translation>
    </message>
    <message>
        <source>Removal always asks for confirmation first. The administrator password prompt from macOS still appears when the cleaner needs privileges.</source>
        <translation>Removal always asks for confirmation first. The system's administrator password prompt still appears when the cleaner needs privileges.</translation>
    </message>
    <message>
        <source>This Mac has no Touch ID or passcode available, so macOS asks for the administrator password instead.</source>
        <translation>This computer offers no password confirmation for the cleaner, so removal goes ahead after its own confirmation. System locations still ask for the administrator password.</translation>
    </message>
    <message>
        <source>This Mac has no Touch ID or passcode available, so macOS's own system prompt is the only confirmation.</source>
        <translation>This computer offers no password confirmation for the cleaner, so the run goes ahead. System locations still ask for the administrator password.</translation>
    </message>
    <message>
        <source>Touch ID is not usable right now. macOS will ask for confirmation with its own system prompt instead.</source>
        <translation>Password confirmation is not usable right now, so the run goes ahead. System locations still ask for the administrator password.</translation>
    </message>
    <!-- The file manager -->
    <message>
        <source>Show in Finder</source>
        <translation>Show in File Manager</translation>
    </message>
    <message>
        <source>Operation logs in Finder</source>
        <translation>Operation logs in the file manager</translation>
    </message>
    <!-- Reading everything: no settings pane, the access check reads the home folder -->
    <message>
        <source>Full Disk Access settings…</source>
        <translation>Home folder access…</translation>
    </message>
    <message>
        <source>Open Settings</source>
        <translation>About home folder access</translation>
    </message>
    <message>
        <source>Needs Full Disk Access, so it was not looked at. Turn it on in System Settings → Privacy &amp; Security to include these caches.</source>
        <translation>Not looked at: the access check could not read your home folder, so these caches are left out.</translation>
    </message>
    <message>
        <source>Not readable by this process (Full Disk Access may be required).</source>
        <translation>Not readable with your account's permissions.</translation>
    </message>
    <message>
        <source>Protected by macOS privacy settings. Reading it would make macOS ask you for permission, so it is left alone.</source>
        <translation>Holds private data (music, photos, contacts, calendars and the like), so it is left alone.</translation>
    </message>
    <message>
        <source>macOS has not granted Full Disk Access, so some locations cannot be read in full. The app measures what it can reach and says so in the report.</source>
        <translation>Your home folder cannot be read, so the cleaner cannot look at everything. The app measures what it can reach and says so in the report.</translation>
    </message>
    <message>
        <source>Part of a scanned location could not be read. Granting Full Disk Access in System Settings lets the app measure it completely.</source>
        <translation>Part of a scanned location could not be read with your account's permissions, so it was not measured completely.</translation>
    </message>
    <message>
        <source>Part of this location could not be read, so the total is a lower bound. Full Disk Access lets the app see all of it.</source>
        <translation>Part of this location could not be read with your account's permissions, so the total is a lower bound.</translation>
    </message>
    <message>
        <source>Some folders could not be read. Give the app Full Disk Access and scan again for a complete picture.</source>
        <translation>Some folders could not be read with your account's permissions, so the totals leave them out.</translation>
    </message>
    <message>
        <source>Allow Full Disk Access to see and empty the Trash.</source>
        <translation>Your home folder cannot be read, so the Trash cannot be seen or emptied.</translation>
    </message>
    <message>
        <source>This app can read the folders macOS protects, so cleanups see everything.</source>
        <translation>This app can read your home folder, so cleanups see everything.</translation>
    </message>
    <message>
        <source>Without Full Disk Access, some caches and logs are invisible to the cleaner.</source>
        <translation>Your home folder cannot be read, so some caches and logs are invisible to the cleaner.</translation>
    </message>
    <message>
        <source>More can be cleaned when this app has Full Disk Access</source>
        <translation>More can be cleaned when this app can read your home folder</translation>
    </message>
    <!-- Names of this system's own: processor, system disk, application IDs, Restore, where applications live -->
    <message>
        <source>Full Disk Access</source>
        <translation>Home folder access</translation>
    </message>
    <message>
        <source>Startup disk</source>
        <translation>System disk</translation>
    </message>
    <message>
        <source>Chip</source>
        <translation>Processor</translation>
    </message>
    <message>
        <source>of %@ on the startup disk</source>
        <translation>of %@ on the system disk</translation>
    </message>
    <message>
        <source>Matched by bundle identifier</source>
        <translation>Matched by application ID</translation>
    </message>
    <message>
        <source>To bring it back, open the Trash and choose Put Back.</source>
        <translation>To bring it back, open the Trash and choose Restore.</translation>
    </message>
    <message>
        <source>To restore items, open the Trash and use Put Back when available, or move them to the paths shown in History. Space is freed when you empty the Trash.</source>
        <translation>To restore items, open the Trash and choose Restore, or move them to the paths shown in History. Space is freed when you empty the Trash.</translation>
    </message>
    <message>
        <source>Reading /Applications…</source>
        <translation>Reading applications…</translation>
    </message>
    <message>
        <source>No applications were found in /Applications or your own Applications folder.</source>
        <translation>No applications were found: no AppImages, no Flatpak applications and no programs installed in your home folder.</translation>
    </message>
    <!-- Counts: the singular at 1 -->
    <message>
        <source>%lld file(s)</source>
        <translation>%lld %{file|files}</translation>
    </message>
    <message>
        <source>%lld files</source>
        <translation>%lld %{file|files}</translation>
    </message>
    <message>
        <source>%lld items</source>
        <translation>%lld %{item|items}</translation>
    </message>
    <message>
        <source>  %lld item(s), %@</source>
        <translation>  %lld %{item|items}, %@</translation>
    </message>
    <message>
        <source>Remove %@ — %lld item(s), %@</source>
        <translation>Remove %@ — %lld %{item|items}, %@</translation>
    </message>
    <message>
        <source>%lld item(s) could not be removed; each is marked in the list with the reason.</source>
        <translation>%lld %{item could not be removed; it is|items could not be removed; each is} marked in the list with the reason.</translation>
    </message>
    <message>
        <source>%lld item(s) could not be removed. Each one is listed with its reason.</source>
        <translation>%lld %{item could not be removed. It is|items could not be removed. Each one is} listed with its reason.</translation>
    </message>
    <message>
        <source>%@: %lld item(s) could not be removed.</source>
        <translation>%@: %lld %{item|items} could not be removed.</translation>
    </message>
    <message>
        <source>%lld item(s) selected</source>
        <translation>%lld %{item|items} selected</translation>
    </message>
    <message>
        <source>This removes files from %lld location(s): %@%@.</source>
        <translation>This removes files from %lld %{location|locations}: %@%@.</translation>
    </message>
    <message>
        <source>%lld location(s) found</source>
        <translation>%lld %{location|locations} found</translation>
    </message>
    <message>
        <source>Finished with %lld problem(s) in %@.</source>
        <translation>Finished with %lld %{problem|problems} in %@.</translation>
    </message>
    <message>
        <source>%lld cores</source>
        <translation>%lld %{core|cores}</translation>
    </message>
    <message>
        <source>Used in the last %lld day(s), so it may still be needed.</source>
        <translation>Used in the last %lld %{day|days}, so it may still be needed.</translation>
    </message>
    <message>
        <source>%lld sessions · %lld deletions</source>
        <translation>%lld %{session|sessions} · %lld %{deletion|deletions}</translation>
    </message>
    <message>
        <source>%lld entries</source>
        <translation>%lld %{entry|entries}</translation>
    </message>
    <message>
        <source>%lld top-level entries</source>
        <translation>%lld top-level %{entry|entries}</translation>
    </message>
    <message>
        <source>%lld of %lld kinds of files selected</source>
        <translation>%lld of %lld %{kind|kinds} of files selected</translation>
    </message>
    <message>
        <source>%lld of %lld items</source>
        <translation>%lld of %lld %{item|items}</translation>
    </message>
    <message>
        <source>%lld of %lld applications</source>
        <translation>%lld of %lld %{application|applications}</translation>
    </message>
    <!-- This system's folders in examples and quick folders -->
    <message>
        <source>Enter an absolute path, for example ~/Library/Caches/Example.</source>
        <translation>Enter an absolute path, for example ~/.cache/Example.</translation>
    </message>
    <message>
        <source>Anything listed here, and everything inside it, is never removed. The list is saved in this app's Application Support folder.</source>
        <translation>Anything listed here, and everything inside it, is never removed. The list is saved in this app's data folder (~/.local/share/VexoCleaner unless XDG_DATA_HOME names another).</translation>
    </message>
    <message>
        <source>Library</source>
        <translation>App data</translation>
    </message>
    <!-- Sandboxed applications' caches: Flatpak and Snap stand where the App Store's containers are -->
    <message>
        <source>App Store app caches</source>
        <translation>Flatpak and Snap app caches</translation>
    </message>
    <message>
        <source>Caches that App Store apps and Apple's own apps keep in their containers, such as WeChat, Microsoft Office and the App Store. Needs Full Disk Access.</source>
        <translation>Caches that Flatpak and Snap applications keep in their own folders. Their data and settings stay.</translation>
    </message>
    <message>
        <source>Rebuildable data applications leave behind in ~/Library/Caches.</source>
        <translation>Rebuildable data applications leave behind in ~/.cache.</translation>
    </message>
</context>
</TS>
