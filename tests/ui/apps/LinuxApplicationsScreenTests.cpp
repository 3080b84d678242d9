/*
 * Checks how the Applications screen treats the ways a program gets onto a Linux desktop:
 * AppImages, Flatpaks, installs in the home folder and packages of the system. Files are planted
 * before showScreen(), whose discovery finds them; inspect() then shows what may be removed, and
 * removeAndWait() carries it out. The results are read from the report, the Trash, the recorded
 * Flatpak calls and the list as loaded again. A package of the system may lose its data but never
 * goes itself.
 */
#include "ui/apps/ApplicationsFixture.h"

#include "qtsupport/EventLoop.h"
#include "qtsupport/LinuxDesktopFixture.h"

#include "app/ui/apps/ApplicationColumn.h"
#include "app/ui/apps/ApplicationHeaderCard.h"
#include "app/ui/apps/InstalledAppListModel.h"
#include "app/ui/apps/InstalledAppRow.h"
#include "app/ui/apps/LeftoversCard.h"
#include "app/ui/apps/RemovalActionBar.h"
#include "app/ui/apps/RemovalDetailColumn.h"
#include "app/ui/apps/UninstallReportView.h"
#include "app/ui/kit/widgets/InlineMessage.h"
#include "app/ui/kit/widgets/MetricTile.h"
#include "support/LinuxAppFixtures.h"

#include <filesystem>

#include <QCheckBox>

namespace vexo::uitest::apps {
namespace {

using namespace ui::apps;

// The Applications screen over a Linux desktop, beside the fixture's bundles.
class LinuxApplicationsScreenTest : public ApplicationsScreenTest {
protected:
    // The base fixture is built first and the desktop is added to it, all before a test can show
    // the screen and start the discovery.
    LinuxApplicationsScreenTest() { test::plantLinuxDesktop(fixture); }

    InstalledAppRow row(const std::string& name) { return InstalledAppRow(appNamed(name), false); }
    // The name must be in the list: rowOf() gives -1 for one that is not, which is no row to ask
    // the model for.
    InstalledApp appNamed(const std::string& name) { return screen().appColumn()->listModel()->app(rowOf(name)); }
};

TEST_F(LinuxApplicationsScreenTest, ListsWhatTheUserInstalledWithHowAndTheSystemsPackagesLast)
{
    showScreen();
    // Size decides within each group: Notes stands before Foo, and Maps before Editor, against the
    // order of their names.
    EXPECT_EQ(listedNames(),
        (std::vector<std::string> {
            "Atlas", "Notes", "Foo", "Delta", "Painter", "Cinder", "Ember", "Maps", "Editor" }));
    EXPECT_EQ(row("Foo").kindBadgeText(), QStringLiteral("AppImage"));
    EXPECT_EQ(row("Notes").kindBadgeText(), QStringLiteral("Flatpak"));
    EXPECT_EQ(row("Painter").kindBadgeText(), std::nullopt);
    EXPECT_FALSE(row("Painter").showsBadge());
    // Editor has a badge, but the one that marks the system's applications, so the text for the
    // kind of install stays empty.
    EXPECT_EQ(row("Editor").kindBadgeText(), std::nullopt);
    EXPECT_TRUE(row("Editor").showsBadge());
    EXPECT_DOUBLE_EQ(row("Editor").opacity(), 0.65);
    EXPECT_EQ(row("Foo").versionText(), QStringLiteral("v2.1.0"));
}

TEST_F(LinuxApplicationsScreenTest, AFlatpakIsUninstalledAndTheReportSaysSo)
{
    showScreen();
    inspect("Notes");
    const ui::InlineMessage* note = screen().detailColumn()->header()->systemNote();
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->shownTitle(), QStringLiteral("Removed with Flatpak"));

    removeAndWait();
    // Exactly one call is expected. "--user" limits it to the user's own Flatpak installation, and
    // "--noninteractive" keeps it from waiting for an answer nobody can give.
    EXPECT_EQ(test::flatpakCalls(fixture),
        (std::vector<std::vector<std::string>> { { "uninstall", "--noninteractive", "--user", "org.example.Notes" } }));
    const UninstallReportView* report = screen().detailColumn()->report();
    ASSERT_NE(report, nullptr);
    ASSERT_NE(report->uninstallNote(), nullptr);
    EXPECT_EQ(report->uninstallNote()->shownTitle(), QStringLiteral("Uninstalled with Flatpak"));
    // The data folder went to the Trash; the application did not.
    EXPECT_NE(report->trashNote(), nullptr);
    ASSERT_EQ(report->tiles().size(), 4);
    EXPECT_EQ(report->tiles()[1]->shownValue(), QStringLiteral("1"));
    EXPECT_EQ(trashedNames(), std::vector<std::string> { "org.example.Notes" });
    // The list is loaded again after a removal, so the uninstalled application has no row any
    // more.
    EXPECT_EQ(rowOf("Notes"), -1);
}

TEST_F(LinuxApplicationsScreenTest, TheSystemsPackageSaysToUseThePackageManagerAndCannotGo)
{
    showScreen();
    inspect("Editor");
    const ui::InlineMessage* note = screen().detailColumn()->header()->systemNote();
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->shownMessage(),
        QStringLiteral("Its data can still be cleared. Remove the application itself with the package manager."));
    // No data was planted for Editor in this test, so with the package itself ruled out nothing is
    // left to select.
    EXPECT_EQ(model().uninstallSelectionSummary().items, 0);
}

TEST_F(LinuxApplicationsScreenTest, ASystemPackageOffersOnlyItsDataAndNeverItself)
{
    // This file gives Editor one leftover. It has to exist before the inspection that looks for
    // leftovers.
    fixture.tempDir().writeFile("home/.config/org.example.Editor/settings.ini", std::string(3000, 's'));
    showScreen();
    inspect("Editor");
    LeftoversCard* leftovers = screen().detailColumn()->leftovers();
    QCheckBox* toggle = leftovers->bundleToggle();
    EXPECT_FALSE(toggle->isChecked());
    EXPECT_FALSE(toggle->isEnabled());
    EXPECT_FALSE(model().includeApplicationBundle());
    // Its settings, ticked, are all that goes.
    EXPECT_EQ(screen().detailColumn()->actionBar()->titleText(), QStringLiteral("1 item selected"));

    // Three ways of getting the package into the selection are tried: a click on the disabled box,
    // the model's setter and a fresh preview. The preview must still hold the settings alone.
    clickCheckBox(toggle);
    model().setIncludeApplicationBundle(true);
    model().refreshUninstallPreview();
    EXPECT_FALSE(toggle->isChecked());
    EXPECT_FALSE(model().includeApplicationBundle());
    ASSERT_TRUE(model().uninstallPreview());
    EXPECT_EQ(model().uninstallPreview()->items.size(), 1U);
    EXPECT_EQ(model().uninstallSelectionSummary().items, 1);

    // The next application offers itself again.
    inspect("Painter");
    // The toggle is the same widget as before, so its lock has to be lifted when another
    // application is chosen.
    EXPECT_TRUE(toggle->isEnabled());
    EXPECT_TRUE(toggle->isChecked());
    EXPECT_TRUE(model().includeApplicationBundle());
}

TEST_F(LinuxApplicationsScreenTest, AUsersLauncherOfASystemApplicationOffersOnlyItselfAndLeavesThatApplication)
{
    // The system's Chrome, and the user's copy of its menu entry that starts
    // it through a script: the desktop shows the user's entry in its place.
    const test::TempDir& dir = fixture.tempDir();
    // The folder "root" plays the machine's root, so this program is the /opt/google/chrome/chrome
    // that the menu entry below starts.
    test::writeProgram(dir, "root/opt/google/chrome/chrome");
    test::writeDesktopEntry(
        dir, "root/usr/share/applications/google-chrome.desktop", "Google Chrome", "/opt/google/chrome/chrome %U");
    test::writeProgram(dir, "home/.local/bin/chrome-wrapper", 400);
    // The same file name in both folders is what makes the user's entry take the place of the
    // system's.
    test::writeDesktopEntry(dir, "home/.local/share/applications/google-chrome.desktop", "Google Chrome",
        home() + "/.local/bin/chrome-wrapper %U");
    dir.writeFile("home/.config/google-chrome/Default/Bookmarks", "bookmarks");
    dir.writeFile("home/.cache/google-chrome/Default/Cache/data", "cache");

    showScreen();
    // The user's launcher comes first, the system's application last.
    inspect("Google Chrome");
    // The system's application has the same name, so the kind is what proves that the user's
    // launcher was inspected.
    ASSERT_EQ(model().uninstallApp()->kind, InstalledApp::Kind::homeInstall);
    const std::string entry = home() + "/.local/share/applications/google-chrome.desktop";
    EXPECT_NE(leftoverRow(entry), nullptr);
    // The settings and the cache belong to the browser that stays installed, so removing its
    // launcher must not offer them.
    EXPECT_EQ(leftoverRow(home() + "/.config/google-chrome"), nullptr);
    EXPECT_EQ(leftoverRow(home() + "/.cache/google-chrome"), nullptr);
    ASSERT_EQ(model().uninstallCandidates().size(), 1U);

    removeAndWait();
    // The script goes as the application itself and the menu entry as its one leftover.
    EXPECT_EQ(trashedNames(), (std::vector<std::string> { "chrome-wrapper", "google-chrome.desktop" }));
    EXPECT_TRUE(std::filesystem::exists(home() + "/.config/google-chrome/Default/Bookmarks"));
    EXPECT_TRUE(std::filesystem::exists(home() + "/.cache/google-chrome/Default/Cache/data"));
    const int chrome = rowOf("Google Chrome");
    ASSERT_GE(chrome, 0);
    // With the user's entry gone, the system's shows again under the same name, so only the kind
    // tells that the right one was removed.
    EXPECT_EQ(
        screen().appColumn()->listedApps()[static_cast<std::size_t>(chrome)].kind, InstalledApp::Kind::systemPackage);
}

} // namespace
} // namespace vexo::uitest::apps
