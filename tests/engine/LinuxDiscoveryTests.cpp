/*
 * Checks which applications a scan of a Linux system reports, and with which name, path,
 * identifier, version and ownership flags. Each test lays out files below a temporary folder, runs
 * the scan once everything is in place, and compares the complete list of names before it looks at
 * single applications. That list does the negative half of the work: whatever was planted and must
 * be left out fails the test by appearing in it. Home and system are separate subfolders of the
 * temporary folder, both handed to the scan, and the expected paths are built from them.
 */
#include "core/engine/apps/EngineUninstaller.h"

#include "support/LinuxAppFixtures.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace vexo {
namespace {

namespace fs = std::filesystem;
using Kind = InstalledApp::Kind;

// A fixture machine: the system's folders under root/, the user's under home/.
struct Machine {
    test::TempDir dir;
    std::string root() const { return dir.str() + "/root"; }
    // Links in the path of the temporary folder are resolved here, whereas root() keeps the path
    // as spelled. Expected paths are compared as plain text, so home paths must be built from this
    // method and system paths from root().
    std::string home() const { return fs::canonical(dir.path()).string() + "/home"; }

    Machine()
    {
        dir.makeDir("root");
        dir.makeDir("home");
    }

    std::vector<InstalledApp> discover(bool hasFlatpak = true, const std::string& locale = {}) const
    {
        EngineUninstaller::Options options;
        // Leaving the option at its default stands for a machine without Flatpak. The path set
        // otherwise is only handed over; the tests put no such file under root/.
        if (hasFlatpak)
            options.flatpakTool = "/usr/bin/flatpak";
        options.locale = locale;
        return EngineUninstaller::discover(home(), {}, root(), options);
    }
};

// The pointer leads into the given vector, so the caller has to keep that vector in a variable
// while using it. The first match wins, and an absent name gives null, which is why the tests
// assert on the result before reading fields.
const InstalledApp* named(const std::vector<InstalledApp>& apps, const std::string& name)
{
    const auto found
        = std::find_if(apps.begin(), apps.end(), [&](const InstalledApp& app) { return app.name == name; });
    return found == apps.end() ? nullptr : &*found;
}

// Keeps the order of the scan, so comparing the result with a list checks the sorting as well as
// the contents.
std::vector<std::string> namesOf(const std::vector<InstalledApp>& apps)
{
    std::vector<std::string> names;
    for (const InstalledApp& app : apps)
        names.push_back(app.name);
    return names;
}

TEST(LinuxDiscoveryTest, EachKindIsFoundWithItsNameIdentifierSizeAndKind)
{
    Machine machine;
    test::makeLinuxDesktop(machine.dir);
    const std::string home = machine.home();
    const auto apps = machine.discover();
    // An exact list: an extra application fails here just as a lost one does.
    EXPECT_EQ(namesOf(apps), (std::vector<std::string> { "Editor", "Foo", "Notes", "Painter" }));

    const InstalledApp* foo = named(apps, "Foo");
    ASSERT_NE(foo, nullptr);
    EXPECT_EQ(foo->kind, Kind::appImage);
    EXPECT_EQ(foo->url, home + "/Applications/Foo-2.1.0-x86_64.AppImage");
    EXPECT_EQ(foo->bundleID, "com.example.Foo");
    EXPECT_EQ(foo->id, "com.example.Foo");
    EXPECT_EQ(foo->version, "2.1.0");
    EXPECT_EQ(foo->icon, "com.example.Foo");
    // Sizes are compared as lower bounds throughout, so a count above the bytes expected of the
    // fixture passes while one that leaves out a large part of it fails.
    EXPECT_GE(foo->byteCount, 9000);
    EXPECT_FALSE(foo->isSystemOwned);
    EXPECT_TRUE(foo->lastUsedAt);

    const InstalledApp* notes = named(apps, "Notes");
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(notes->kind, Kind::flatpak);
    EXPECT_EQ(notes->url, home + "/.local/share/flatpak/app/org.example.Notes");
    EXPECT_EQ(notes->id, "org.example.Notes");
    EXPECT_EQ(notes->version, "3.4");
    EXPECT_FALSE(notes->isSharedInstall);
    EXPECT_GE(notes->byteCount, 7000);
    // The icon is optional; the assertion ends the test before the next line would dereference an
    // empty one.
    ASSERT_TRUE(notes->icon);
    // Only the end is compared, which leaves open the deployment folders that come before /export.
    EXPECT_TRUE(notes->icon->ends_with("/export/share/icons/hicolor/128x128/apps/org.example.Notes.png"));

    const InstalledApp* painter = named(apps, "Painter");
    ASSERT_NE(painter, nullptr);
    EXPECT_EQ(painter->kind, Kind::homeInstall);
    EXPECT_EQ(painter->url, home + "/opt/Painter");
    EXPECT_EQ(painter->id, "painter");
    EXPECT_GE(painter->byteCount, 13000);
    EXPECT_EQ(painter->icon, home + "/opt/Painter/painter.png");

    const InstalledApp* editor = named(apps, "Editor");
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->kind, Kind::systemPackage);
    EXPECT_TRUE(editor->isSystemOwned);
    // For a system package the path is its menu entry, not the program it starts, and it is
    // spelled with root() rather than the resolved folder.
    EXPECT_EQ(editor->url, machine.root() + "/usr/share/applications/org.example.Editor.desktop");
    EXPECT_EQ(editor->id, "org.example.Editor");
    EXPECT_GE(editor->byteCount, 3000);
}

TEST(LinuxDiscoveryTest, AppImagesAreNamedAfterTheirFilesWithoutAMenuEntry)
{
    Machine machine;
    // The name is cut into parts: "Krita-5.2.2-x86_64.appimage" gives the name Krita and the
    // version 5.2.2, and the architecture is dropped. The lower-case ending checks that the
    // extension matches in either case.
    test::writeProgram(machine.dir, "home/Applications/Krita-5.2.2-x86_64.appimage");
    test::writeProgram(machine.dir, "home/.local/bin/nvim.AppImage");
    // The leading dot keeps this one off the list. The next two stay off as well: one lies a
    // folder below ~/Applications, the other has no AppImage ending.
    test::writeProgram(machine.dir, "home/.local/bin/.Hidden.AppImage");
    test::writeProgram(machine.dir, "home/Applications/Nested/Deep.AppImage");
    test::writeProgram(machine.dir, "home/Applications/notes.txt");
    // Leads to the Krita image that is already found by its own path, so "Linked" must not appear
    // as a second application.
    fs::create_symlink(machine.home() + "/Applications/Krita-5.2.2-x86_64.appimage",
        machine.dir.path() / "home/.local/bin/Linked.AppImage");
    // Installed for every user: listed, never removed from here.
    test::writeProgram(machine.dir, "root/opt/Shared.AppImage");
    // One folder below /opt is searched, unlike a folder below ~/Applications.
    test::writeProgram(machine.dir, "root/opt/vendor/Vendor-1.0.AppImage");

    const auto apps = machine.discover();
    // The order ignores case: a plain byte comparison would put "nvim" after "Vendor".
    EXPECT_EQ(namesOf(apps), (std::vector<std::string> { "Krita", "nvim", "Shared", "Vendor" }));
    const InstalledApp* krita = named(apps, "Krita");
    ASSERT_NE(krita, nullptr);
    EXPECT_EQ(krita->version, "5.2.2");
    EXPECT_EQ(krita->bundleID, std::nullopt);
    // With no menu entry there is no bundle identifier, and the path takes its place as the
    // identity.
    EXPECT_EQ(krita->id, krita->url);
    const InstalledApp* vendor = named(apps, "Vendor");
    ASSERT_NE(vendor, nullptr);
    EXPECT_TRUE(vendor->isSystemOwned);
    EXPECT_TRUE(vendor->isSharedInstall);
    EXPECT_EQ(vendor->url, machine.root() + "/opt/vendor/Vendor-1.0.AppImage");
}

TEST(LinuxDiscoveryTest, FlatpaksNeedTheToolAValidIdAndAnActiveDeployment)
{
    Machine machine;
    test::makeFlatpakApp(machine.dir, "home/.local/share/flatpak", "org.example.Notes", "Notes", "3.4");
    test::makeFlatpakApp(machine.dir, "root/var/lib/flatpak", "org.example.Shared", "Shared", "1.0");
    // A folder named like no application id, one without a deployment, and
    // one whose metadata names another application.
    machine.dir.makeDir("home/.local/share/flatpak/app/not-an-id");
    // The branch folder exists but holds no "active" link, so nothing counts as deployed.
    machine.dir.makeDir("home/.local/share/flatpak/app/org.example.Half/x86_64/stable");
    test::makeFlatpakApp(machine.dir, "home/.local/share/flatpak", "org.example.Other", "Other", "1");
    // Overwrites the metadata of the deployment made just above, so the folder says Other while
    // the metadata says Notes. It has to come after makeFlatpakApp.
    machine.dir.writeFile("home/.local/share/flatpak/app/org.example.Other/x86_64/stable/0a1b2c3d/metadata",
        "[Application]\nname=org.example.Notes\n");
    // A deployment link that leads out of the application's folder.
    test::makeFlatpakApp(machine.dir, "home/.local/share/flatpak", "org.example.Escape", "Escape", "1");
    const fs::path active
        = machine.dir.path() / "home/.local/share/flatpak/app/org.example.Escape/x86_64/stable/active";
    // Removes the link itself and not the deployment it leads to. Without this step create_symlink
    // would throw, because the path is already taken.
    fs::remove(active);
    fs::create_symlink(
        machine.dir.path() / "home/.local/share/flatpak/app/org.example.Notes/x86_64/stable/0a1b2c3d", active);

    const auto apps = machine.discover();
    // "Notes" must come up exactly once: neither the borrowed metadata of Other nor the redirected
    // link of Escape may produce a second one.
    EXPECT_EQ(namesOf(apps), (std::vector<std::string> { "Notes", "Shared" }));
    const InstalledApp* shared = named(apps, "Shared");
    ASSERT_NE(shared, nullptr);
    EXPECT_TRUE(shared->isSharedInstall);
    // A system-wide Flatpak is shared but not system-owned, whereas an AppImage under /opt carries
    // both flags.
    EXPECT_FALSE(shared->isSystemOwned);
    EXPECT_EQ(shared->url, machine.root() + "/var/lib/flatpak/app/org.example.Shared");
    // Without the flatpak program they are simply not listed.
    EXPECT_TRUE(machine.discover(false).empty());
}

TEST(LinuxDiscoveryTest, HomeMenuEntriesListWhatTheyStartInTheHomeOnly)
{
    Machine machine;
    const std::string home = machine.home();
    const auto& dir = machine.dir;
    test::writeProgram(dir, "home/.local/bin/tool");
    // Both commands are bare names, to be resolved to ~/.local/bin/tool.
    test::writeDesktopEntry(dir, "home/.local/share/applications/tool.desktop", "Tool", "tool --go", "TryExec=tool");
    test::writeProgram(dir, "home/Downloads/Game/game.x86_64");
    // The program is the quoted path: "env" and the assignment A=1 before it have to be skipped.
    // With that done, the application is the folder Downloads/Game.
    test::writeDesktopEntry(dir, "home/.local/share/applications/game.desktop", "Game",
        "env A=1 \"" + home + "/Downloads/Game/game.x86_64\"", "Name[de]=Spiel");
    // A second entry of the same folder, one that starts a program of the
    // system, a Flatpak, one whose program is gone, hidden ones, a link.
    test::writeDesktopEntry(dir, "home/.local/share/applications/game.safe.desktop", "Game (safe mode)",
        home + "/Downloads/Game/game.x86_64 --safe");
    test::writeDesktopEntry(dir, "home/.local/share/applications/firefox.desktop", "Firefox", "/usr/bin/firefox %u");
    test::writeDesktopEntry(dir, "home/.local/share/applications/org.example.Notes.desktop", "Notes",
        "/usr/bin/flatpak run org.example.Notes");
    test::writeDesktopEntry(dir, "home/.local/share/applications/gone.desktop", "Gone", home + "/opt/Gone/gone");
    test::writeProgram(dir, "home/opt/Tried/tried");
    // The program exists, but the TryExec path does not, and that alone drops the entry.
    test::writeDesktopEntry(dir, "home/.local/share/applications/tried.desktop", "Tried", home + "/opt/Tried/tried",
        "TryExec=" + home + "/opt/Tried/missing");
    // This machine's /bin/sh is not the fixture system's.
    test::writeProgram(dir, "home/opt/Shell/shell");
    // Listing Shell here would mean that TryExec was looked up on the machine running the tests
    // instead of under root/, where there is no bin/sh.
    test::writeDesktopEntry(
        dir, "home/.local/share/applications/shell.desktop", "Shell", home + "/opt/Shell/shell", "TryExec=/bin/sh");
    test::writeProgram(dir, "home/opt/Quiet/quiet");
    test::writeDesktopEntry(
        dir, "home/.local/share/applications/quiet.desktop", "Quiet", home + "/opt/Quiet/quiet", "NoDisplay=true");
    test::writeDesktopEntry(
        dir, "home/.local/share/applications/hidden.desktop", "Hidden", home + "/opt/Quiet/quiet", "Hidden=true");
    dir.writeFile("home/.local/share/applications/link.desktop",
        "[Desktop Entry]\nType=Link\nName=Site\nURL=https://example.org\n");
    // System entries: /usr/local comes first for one id; TryExec must exist.
    test::writeProgram(dir, "root/usr/bin/viewer");
    // Both entries have the id "viewer", so just one is listed, and its name tells which: "Local
    // Viewer" from /usr/local.
    test::writeDesktopEntry(dir, "root/usr/local/share/applications/viewer.desktop", "Local Viewer", "viewer");
    test::writeDesktopEntry(dir, "root/usr/share/applications/viewer.desktop", "Viewer", "viewer");
    test::writeDesktopEntry(dir, "root/usr/share/applications/absent.desktop", "Absent", "absent", "TryExec=absent");
    test::writeDesktopEntry(
        dir, "root/usr/share/applications/helper.desktop", "Helper", "viewer --helper", "NoDisplay=true");

    // The locale "de_DE.UTF-8" has to match the key Name[de], with territory and encoding left
    // aside.
    const auto apps = machine.discover(true, "de_DE.UTF-8");
    // Sorting uses the translated name: "Spiel" stands between the other two, where "Game" would
    // have come first.
    EXPECT_EQ(namesOf(apps), (std::vector<std::string> { "Local Viewer", "Spiel", "Tool" }));
    const InstalledApp* tool = named(apps, "Tool");
    ASSERT_NE(tool, nullptr);
    // ~/.local/bin is shared by many programs, so the application is the single file here, while
    // the game below is its whole folder.
    EXPECT_EQ(tool->url, home + "/.local/bin/tool");
    EXPECT_EQ(tool->kind, Kind::homeInstall);
    const InstalledApp* game = named(apps, "Spiel");
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->url, home + "/Downloads/Game");
    // The identifier stays "game" although the name shown is "Spiel"; the locale changes the name
    // only.
    EXPECT_EQ(game->id, "game");
    EXPECT_TRUE(named(apps, "Local Viewer")->isSystemOwned);
}

} // namespace
} // namespace vexo
