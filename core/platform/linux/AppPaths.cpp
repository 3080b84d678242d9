#include "core/platform/AppPaths.h"

#include "core/platform/UserHome.h"

#include <filesystem>
#include <system_error>

namespace vexo::AppPaths {
namespace {

std::string inHome(const std::string& home, const char* relative)
{
    std::string path = home;
    if (path.empty() || path.back() != '/')
        path += '/';
    return path + relative;
}

} // namespace

const std::string& home()
{
    static const std::string path = currentUserHome();
    return path;
}

std::string supportDirectory(const std::string& home)
{
    return inHome(home, "Library/Application Support/VexoCleaner");
}

std::string logsDirectory(const std::string& home)
{
    return inHome(home, "Library/Logs/VexoCleaner");
}

bool createDirectory(const std::string& path)
{
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error)
        return false;
    return std::filesystem::is_directory(path, error);
}

} // namespace vexo::AppPaths
