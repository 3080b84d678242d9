#include "core/engine/HomeFolder.h"

#include <cstdlib>
#include <memory>
#include <sys/stat.h>

namespace vexo {

std::string resolvedHome(const std::string& home)
{
    std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(home.c_str(), nullptr), &std::free);
    return resolved ? std::string(resolved.get()) : home;
}

bool pathExists(const std::string& path)
{
    struct stat info { };
    return ::stat(path.c_str(), &info) == 0;
}

} // namespace vexo
