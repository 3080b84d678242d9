#include "core/engine/guard/UserRemovable.h"

#include <gtest/gtest.h>

namespace vexo {
namespace {

TEST(UserRemovableTest, TheHomesOwnItemsAndWhatTargetsCoverOnly)
{
    const std::vector<std::string> roots { "/home/ada/.cache", "/home/ada/.npm/_cacache", "/var/tmp" };
    const struct {
        const char* path;
        bool isUsers;
    } cases[] {
        { "/home/ada/Documents", true },
        { "/home/ada/Downloads/film.mkv", true },
        { "/home/ada/.bashrc", false },
        { "/home/ada/.config", false },
        { "/home/ada/.config/app", false },
        { "/home/ada/.local/share/app", false },
        { "/home/ada/.cache", false }, // the target's folder itself stays
        { "/home/ada/.cache/app", true },
        { "/home/ada/.npm/_cacache/index", true },
        { "/home/ada", false },
        { "/home/adam/Documents", false },
        { "/usr/lib", false },
        { "/usr/bin", false },
        { "/var/tmp/old", true },
        { "/home/ada/Documents/", true },
    };
    for (const auto& entry : cases)
        EXPECT_EQ(isUsersToRemove(entry.path, "/home/ada", roots), entry.isUsers) << entry.path;
    // Whoever runs the program: root's home does not make /usr its own.
    EXPECT_FALSE(isUsersToRemove("/usr/lib", "/", {}));
}

} // namespace
} // namespace vexo
