#include "core/platform/FileActions.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <string>
#include <vector>

namespace vexo {
namespace {

using Command = std::vector<std::string>;

// Records what would be started and answers as told, so no file manager opens.
struct FakeLauncher {
    std::vector<Command> started;
    std::size_t succeedingCall = 99;

    FileActions::Launcher launcher()
    {
        return [this](const Command& arguments) {
            started.push_back(arguments);
            return started.size() == succeedingCall;
        };
    }
};

TEST(FileActionsTest, RevealCommandsAreArgumentVectorsWithAnEscapedURI)
{
    const std::string uri = "file:///home/me/a%20b%2Cc%27d/%C3%A9t%C3%A9";
    const std::vector<Command> expected = {
        { "dbus-send", "--session", "--print-reply", "--reply-timeout=5000", "--dest=org.freedesktop.FileManager1",
            "/org/freedesktop/FileManager1", "org.freedesktop.FileManager1.ShowItems", "array:string:" + uri,
            "string:" },
        { "gdbus", "call", "--session", "--timeout", "5", "--dest", "org.freedesktop.FileManager1", "--object-path",
            "/org/freedesktop/FileManager1", "--method", "org.freedesktop.FileManager1.ShowItems", "['" + uri + "']",
            "''" },
        { "xdg-open", "file:///home/me/a%20b%2Cc%27d" },
    };
    EXPECT_EQ(FileActions::revealCommands("/home/me/a b,c'd/\xC3\xA9t\xC3\xA9"), expected);
    EXPECT_EQ(FileActions::revealCommands("/home/me/folder/").back(), (Command { "xdg-open", "file:///home/me" }));
    EXPECT_EQ(FileActions::revealCommands("/top").back(), (Command { "xdg-open", "file:///" }));
}

TEST(FileActionsTest, RevealExpandsTheTildeAndFallsBackInOrder)
{
    FakeLauncher first;
    first.succeedingCall = 1;
    FileActions::reveal("~/Library/Caches", "/home/me", first.launcher());
    ASSERT_EQ(first.started.size(), 1u);
    EXPECT_EQ(first.started[0], FileActions::revealCommands("/home/me/Library/Caches")[0]);

    FakeLauncher fallback;
    fallback.succeedingCall = 3;
    FileActions::reveal("/srv/x", "/home/me", fallback.launcher());
    EXPECT_EQ(fallback.started, FileActions::revealCommands("/srv/x"));

    FakeLauncher nothing;
    FileActions::reveal("/srv/x", "/home/me", nothing.launcher());
    EXPECT_EQ(nothing.started.size(), 3u);
}

TEST(FileActionsTest, TildeExpansion)
{
    EXPECT_EQ(FileActions::expandingTilde("~", "/home/me"), "/home/me");
    EXPECT_EQ(FileActions::expandingTilde("~/a/b", "/home/me"), "/home/me/a/b");
    EXPECT_EQ(FileActions::expandingTilde("/a/~/b", "/home/me"), "/a/~/b");
    EXPECT_EQ(FileActions::expandingTilde("~no-such-user-vexo/x", "/home/me"), "~no-such-user-vexo/x");
    if (const passwd* root = ::getpwnam("root")) {
        EXPECT_EQ(FileActions::expandingTilde("~root/x", "/home/me"), std::string(root->pw_dir) + "/x");
    }
}

TEST(FileActionsTest, SystemSettingsPagesHaveNoHandler)
{
    FakeLauncher launcher;
    launcher.succeedingCall = 1;
    EXPECT_FALSE(FileActions::openSystemSettings(
        "x-apple.systempreferences:com.apple.preference.security?Privacy_AllFiles", launcher.launcher()));
    EXPECT_FALSE(FileActions::openSystemSettings("not a url", launcher.launcher()));
    EXPECT_FALSE(FileActions::openSystemSettings("", launcher.launcher()));
    EXPECT_FALSE(FileActions::openSystemSettings("-x:y", launcher.launcher()));
    EXPECT_TRUE(launcher.started.empty());
    // The real call for the Full Disk Access page starts nothing either.
    EXPECT_FALSE(
        FileActions::openSystemSettings("x-apple.systempreferences:com.apple.preference.security?Privacy_AllFiles"));

    EXPECT_TRUE(FileActions::openSystemSettings("https://example.org/settings", launcher.launcher()));
    EXPECT_EQ(launcher.started, (std::vector<Command> { { "xdg-open", "https://example.org/settings" } }));
}

TEST(FileActionsTest, LaunchReportsTheExitStatus)
{
    EXPECT_TRUE(FileActions::launch({ "true" }));
    EXPECT_FALSE(FileActions::launch({ "false" }));
    EXPECT_FALSE(FileActions::launch({ "/nonexistent/vexo-program" }));
    EXPECT_FALSE(FileActions::launch({}));
}

} // namespace
} // namespace vexo
