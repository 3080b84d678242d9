/*
 * Builds the paths of the program's own folders from a home folder and the XDG base variables, and
 * tests whether a folder can be created and written. The path functions only join strings: the
 * caller passes home and base in, and an empty base selects the default folder under home.
 * createDirectory and writeProblem do touch the disk, through error-code overloads, so a file
 * system failure comes back as a result.
 */
#include "core/platform/AppPaths.h"

#include "core/platform/UserHome.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace vexo::AppPaths {
namespace {

// Adds a slash only where one is missing: "/data" and "/data/" both give "/data/VexoCleaner". An
// empty folder counts as "/".
std::string inFolder(const std::string& folder, const char* relative)
{
    std::string path = folder;
    if (path.empty() || path.back() != '/')
        path += '/';
    return path + relative;
}

// The base directory specification counts only absolute paths.
std::string absoluteVariable(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr && value[0] == '/' ? std::string(value) : std::string();
}

} // namespace

const std::string& home()
{
    // Looked up on the first call only; the static keeps the returned reference valid afterwards.
    static const std::string path = currentUserHome();
    return path;
}

XdgBases xdgBasesFromEnvironment()
{
    return { absoluteVariable("XDG_DATA_HOME"), absoluteVariable("XDG_STATE_HOME"), absoluteVariable("XDG_CACHE_HOME"),
        absoluteVariable("XDG_CONFIG_HOME") };
}

std::string supportDirectory(const std::string& home, const std::string& dataHome)
{
    return inFolder(dataHome.empty() ? inFolder(home, ".local/share") : dataHome, "VexoCleaner");
}

std::string logsDirectory(const std::string& home, const std::string& stateHome)
{
    return inFolder(stateHome.empty() ? inFolder(home, ".local/state") : stateHome, "VexoCleaner/logs");
}

std::string configDirectory(const std::string& home, const std::string& configHome)
{
    return inFolder(configHome.empty() ? inFolder(home, ".config") : configHome, "VexoCleaner");
}

std::string stateDirectory(const std::string& home, const std::string& stateHome)
{
    return inFolder(stateHome.empty() ? inFolder(home, ".local/state") : stateHome, "VexoCleaner");
}

std::string earlierSupportDirectory(const std::string& home)
{
    return inFolder(home, "Library/Application Support/VexoCleaner");
}

std::string earlierLogsDirectory(const std::string& home)
{
    return inFolder(home, "Library/Logs/VexoCleaner");
}

bool createDirectory(const std::string& path)
{
    std::error_code error;
    std::filesystem::create_directories(path, error);
    // The return value of create_directories is also false for a folder that already exists, so
    // only the error code decides.
    if (error)
        return false;
    return std::filesystem::is_directory(path, error);
}

std::optional<std::string> writeProblem(const std::string& folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
        return error.message();
    if (!std::filesystem::is_directory(folder, error))
        return std::string(std::strerror(ENOTDIR));
    // Making a file in a folder takes search permission as well as write permission.
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return std::string(std::strerror(errno));
    return std::nullopt;
}

} // namespace vexo::AppPaths
