#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

// The program's own folders, where a Linux desktop keeps such files: the
// history and the protected-paths list in $XDG_DATA_HOME/VexoCleaner, the
// operation logs in $XDG_STATE_HOME/VexoCleaner/logs. Callers pass the home
// and the base folders, so tests point every folder at a fixture home; only
// xdgBasesFromEnvironment() reads the environment.
namespace vexo::AppPaths {

// The current user's home folder, looked up once per process.
const std::string& home();

// $XDG_DATA_HOME, $XDG_STATE_HOME, $XDG_CACHE_HOME and $XDG_CONFIG_HOME of
// this process. A variable that is unset, empty or relative gives the empty
// text, which stands for its default under the home (the base directory
// specification ignores relative values).
struct XdgBases {
    std::string dataHome;
    std::string stateHome;
    std::string cacheHome;
    std::string configHome;
};
XdgBases xdgBasesFromEnvironment();

// <dataHome>/VexoCleaner, by default <home>/.local/share/VexoCleaner: the
// history and the protected-paths list. Worked out anew, not created.
std::string supportDirectory(const std::string& home, const std::string& dataHome = {});

// <stateHome>/VexoCleaner/logs, by default <home>/.local/state/VexoCleaner/logs:
// the operation log files. Worked out anew, not created.
std::string logsDirectory(const std::string& home, const std::string& stateHome = {});

// <configHome>/VexoCleaner and <stateHome>/VexoCleaner, by default
// <home>/.config/VexoCleaner and <home>/.local/state/VexoCleaner: the
// settings file, and the folder that holds the logs folder.
std::string configDirectory(const std::string& home, const std::string& configHome = {});
std::string stateDirectory(const std::string& home, const std::string& stateHome = {});

// Where earlier versions kept the same files, in the Mac's places:
// <home>/Library/Application Support/VexoCleaner and <home>/Library/Logs/VexoCleaner.
std::string earlierSupportDirectory(const std::string& home);
std::string earlierLogsDirectory(const std::string& home);

// Creates the folder with every missing parent. True when a folder (or a link
// to one) stands there afterwards, also when it was already there; false on
// any error.
bool createDirectory(const std::string& path);

// Why files cannot be written in the folder (made when missing): the
// system's text; absent when they can.
std::optional<std::string> writeProblem(const std::string& folder);

// What moving one folder's files to their new place did.
struct FolderMove {
    // Entries moved to the new folder (under their own name or kept aside).
    int moved = 0;
    // (kept name, name it had) for each entry found under the same name in
    // both folders: the newer keeps the name, the older is kept beside it.
    std::vector<std::pair<std::string, std::string>> keptAside;
    // One text per entry that stayed where it was, or per step that failed.
    std::vector<std::string> problems;
    // Both names lead to one folder (same device and inode): nothing moved.
    bool isSameFolder = false;
};

// Moves every entry of `from` into `to` (made when missing), never replacing
// anything: an entry whose name is taken there goes under a free name ending
// in "-older" when it is the older of the two, else the one already there
// does. Then removes `from` and its parents up to (not including) `stopAt`
// while they are empty. A `from` that is missing or is not a real folder is
// left alone, and so is one that is the same folder as `to` (compared by
// device and inode, not by name). Entries that cannot be renamed across file
// systems are copied when they are regular files, else left in place and
// reported. A move cut short is taken up again: a partial copy left in `to`
// is removed and made anew, and an original whose finished copy is already
// in `to` (same bytes and date) is removed.
FolderMove moveFolderContents(const std::string& from, const std::string& to, const std::string& stopAt);

} // namespace vexo::AppPaths
