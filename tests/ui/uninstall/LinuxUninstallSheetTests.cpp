#include "ui/uninstall/SheetFixture.h"

#include "qtsupport/EventLoop.h"
#include "qtsupport/LinuxDesktopFixture.h"

#include "app/ui/home/UninstallFaces.h"
#include "app/ui/kit/widgets/Alert.h"
#include "support/FileFixtures.h"
#include "support/LinuxAppFixtures.h"

#include <QPushButton>

#include <algorithm>
#include <filesystem>

namespace vexo::uitest {
namespace {

namespace fs = std::filesystem;
using ui::UninstallStep;

// The sheet over a Linux desktop only: no bundles.
class LinuxSheetTest : public SheetTest {
protected:
    void SetUp() override
    {
        host.resize(1000, 760);
        test::plantLinuxDesktop(fixture);
    }
};

TEST_F(LinuxSheetTest, ListsWhatTheUserInstalledAndNotTheSystemsPackages)
{
    openSheet();
    std::vector<std::string> names = rowNames();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string> { "Foo", "Notes", "Painter" }));
    EXPECT_EQ(model().installedApps().size(), 4U);
    saveScreenshots(*sheet, QStringLiteral("uninstall-linux-list"));
}

TEST_F(LinuxSheetTest, AFlatpakIsUninstalledAndTheSheetSaysItIsNotInTheTrash)
{
    ui::SimpleUninstallSheet& shown = openSheet();
    ui::Alert* confirmation = pressRemove("Notes");
    ASSERT_NE(confirmation, nullptr);
    EXPECT_EQ(confirmation->message(),
        QStringLiteral("Notes will be uninstalled with Flatpak, and its caches and settings will be moved to the "
                       "Trash. The application itself cannot be put back from the Trash."));
    answer(confirmation, true);
    ASSERT_TRUE(finishesRemoving());

    EXPECT_EQ(shown.step(), UninstallStep::removed(QStringLiteral("Notes"), true));
    const auto* removed = shown.findChild<ui::UninstallRemovedFace*>();
    EXPECT_EQ(currentFace(), removed);
    EXPECT_EQ(removed->title(), QStringLiteral("Notes was uninstalled"));
    EXPECT_EQ(removed->hint(),
        QStringLiteral("Its caches and settings are in the Trash. To use it again, install it again with Flatpak."));
    EXPECT_EQ(test::flatpakCalls(fixture),
        (std::vector<std::vector<std::string>> { { "uninstall", "--noninteractive", "--user", "org.example.Notes" } }));
    EXPECT_EQ(test::folderNames(trashFiles()), std::vector<std::string> { "org.example.Notes" });
    saveScreenshots(shown, QStringLiteral("uninstall-linux-uninstalled"));
}

TEST_F(LinuxSheetTest, AFailingFlatpakIsReportedWithItsMessageAndNothingMoves)
{
    test::makeFlatpakFail(fixture, "error: not allowed\n");
    ui::SimpleUninstallSheet& shown = openSheet();
    answer(pressRemove("Notes"), true);
    ASSERT_TRUE(finishesRemoving());
    EXPECT_EQ(shown.step().kind, UninstallStep::Kind::failed);
    EXPECT_EQ(shown.step().text, QStringLiteral("1 item could not be removed. It is listed with its reason."));
    EXPECT_FALSE(fs::exists(trashFiles()));
}

TEST_F(LinuxSheetTest, AFlatpakThatStaysInstalledIsNotReportedUninstalledAndNothingMoves)
{
    test::makeFlatpakKeepEverything(fixture);
    ui::SimpleUninstallSheet& shown = openSheet();
    answer(pressRemove("Notes"), true);
    ASSERT_TRUE(finishesRemoving());
    EXPECT_EQ(shown.step().kind, UninstallStep::Kind::failed);
    EXPECT_EQ(shown.step().text, QStringLiteral("1 item could not be removed. It is listed with its reason."));
    EXPECT_FALSE(fs::exists(trashFiles()));
    ASSERT_TRUE(model().uninstallReport());
    EXPECT_TRUE(model().uninstallReport()->uninstalled().empty());
    EXPECT_EQ(model().uninstallReport()->failed().at(0).error,
        "Flatpak reported it as uninstalled, but it is still installed.");
}

TEST_F(LinuxSheetTest, AnAppImageGoesToTheTrashWithItsMenuEntry)
{
    ui::SimpleUninstallSheet& shown = openSheet();
    answer(pressRemove("Foo"), true);
    ASSERT_TRUE(finishesRemoving());
    EXPECT_EQ(shown.step(), UninstallStep::removed(QStringLiteral("Foo")));
    std::vector<std::string> trashed = test::folderNames(trashFiles());
    EXPECT_EQ(trashed,
        (std::vector<std::string> {
            "Foo-2.1.0-x86_64.AppImage", "com.example.Foo", "com.example.Foo.desktop", "com.example.Foo.png" }));
    EXPECT_TRUE(test::flatpakCalls(fixture).empty());
}

TEST_F(LinuxSheetTest, RemovalsGoToTheTrashOfTheDesktopsDataFolder)
{
    const std::string dataHome = fixture.tempDir().makeDir("data").string();
    fixture.dataHome = QString::fromStdString(dataHome);
    ui::SimpleUninstallSheet& shown = openSheet();
    answer(pressRemove("Foo"), true);
    ASSERT_TRUE(finishesRemoving());
    EXPECT_EQ(shown.step(), UninstallStep::removed(QStringLiteral("Foo")));
    EXPECT_EQ(test::folderNames(dataHome + "/Trash/files"),
        (std::vector<std::string> {
            "Foo-2.1.0-x86_64.AppImage", "com.example.Foo", "com.example.Foo.desktop", "com.example.Foo.png" }));
    EXPECT_FALSE(fs::exists(trashFiles()));
}

TEST_F(LinuxSheetTest, AProgramInAUserFolderGoesAloneAndAFolderIsNoProgram)
{
    const test::TempDir& dir = fixture.tempDir();
    const std::string home = fixture.home().toStdString();
    test::writeProgram(dir, "home/Videos/grab.sh", 500);
    dir.writeFile("home/Videos/holiday.mp4", std::string(9000, 'v'));
    test::writeDesktopEntry(
        dir, "home/.local/share/applications/video-downloader.desktop", "Video Downloader", home + "/Videos/grab.sh");
    dir.writeFile("home/Documents/Thesis/chapter1.tex", "text");
    test::writeDesktopEntry(dir, "home/.local/share/applications/thesis.desktop", "Thesis", home + "/Documents/Thesis");

    ui::SimpleUninstallSheet& shown = openSheet();
    std::vector<std::string> names = rowNames();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string> { "Foo", "Notes", "Painter", "Video Downloader" }));
    answer(pressRemove("Video Downloader"), true);
    ASSERT_TRUE(finishesRemoving());
    EXPECT_EQ(shown.step(), UninstallStep::removed(QStringLiteral("Video Downloader")));
    EXPECT_EQ(test::folderNames(trashFiles()), (std::vector<std::string> { "grab.sh", "video-downloader.desktop" }));
    EXPECT_TRUE(fs::exists(home + "/Videos/holiday.mp4"));
    EXPECT_TRUE(fs::exists(home + "/Documents/Thesis/chapter1.tex"));
}

} // namespace
} // namespace vexo::uitest
