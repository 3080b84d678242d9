#include "core/platform/UserHome.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace vexo {
namespace {

std::optional<std::string> passwdHome(const char* name)
{
    struct passwd entry { };
    struct passwd* found = nullptr;
    std::vector<char> buffer(16384);
    const int error = name ? ::getpwnam_r(name, &entry, buffer.data(), buffer.size(), &found)
                           : ::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found);
    if (error != 0 || found == nullptr || found->pw_dir == nullptr)
        return std::nullopt;
    return std::string(found->pw_dir);
}

} // namespace

std::string currentUserHome()
{
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        return home;
    return passwdHome(nullptr).value_or("/");
}

std::optional<std::string> namedUserHome(const std::string& name)
{
    return passwdHome(name.c_str());
}

} // namespace vexo
