#include "ui/uninstall/SheetFixture.h"

#include "app/ui/home/UninstallAppList.h"
#include "app/ui/home/UninstallAppRow.h"
#include "qtsupport/EventLoop.h"
#include "support/UninstallerFixtures.h"

#include <QDateTime>
#include "app/ui/kit/widgets/Alert.h"
#include <QPushButton>
#include <QStackedWidget>

#include <fcntl.h>
#include <sys/stat.h>

namespace vexo::uitest {

using ui::UninstallAppRow;

namespace {

// Dates the bundle's last use (its access time) `days` before the model's clock.
void lastOpened(const std::filesystem::path& bundle, int days)
{
    const qint64 seconds = test::ModelFixture::startTime().addDays(-days).toSecsSinceEpoch();
    const timespec times[2] = { { static_cast<time_t>(seconds), 0 }, { 0, UTIME_OMIT } };
    EXPECT_EQ(::utimensat(AT_FDCWD, bundle.c_str(), times, 0), 0) << bundle;
}

} // namespace

void SheetTest::SetUp()
{
    host.resize(1000, 760);
    plantApplications();
}

void SheetTest::TearDown()
{
    delete sheet.data();
    UiTest::TearDown();
}

void SheetTest::plantApplications()
{
    const test::TempDir& dir = fixture.tempDir();
    const auto big = test::makeBundle(
        dir, "root/Applications/Big.app", { { "CFBundleIdentifier", "com.example.big" }, { "CFBundleName", "Big" } });
    dir.writeFile("root/Applications/Big.app/Contents/Resources/data", std::string(300'000, 'b'));
    dir.writeFile("home/Library/Caches/com.example.big/cache.db", std::string(9000, 'c'));
    const auto cobalt = test::makeBundle(dir, "root/Applications/Cobalt.app",
        { { "CFBundleIdentifier", "com.example.cobalt" }, { "CFBundleName", "Cobalt" } });
    const auto atlas = test::makeBundle(dir, "home/Applications/Atlas.app",
        { { "CFBundleIdentifier", "com.example.atlas" }, { "CFBundleName", "Atlas" } });
    lastOpened(big, 2);
    lastOpened(cobalt, 150);
    lastOpened(atlas, 21);
    test::makeBundle(dir, "root/System/Applications/Clock.app",
        { { "CFBundleIdentifier", "com.example.clock" }, { "CFBundleName", "Clock" } });
    test::makeBundle(dir, "root/Applications/Vexo Cleaner.app",
        { { "CFBundleIdentifier", ownBundleID }, { "CFBundleName", "Vexo Cleaner" } });
    dir.writeFile("root/Applications/Vexo Cleaner.app/Contents/Resources/data", std::string(900'000, 'v'));
}

std::string SheetTest::bigBundle() const
{
    return fixture.root().toStdString() + "/Applications/Big.app";
}

std::string SheetTest::bigCache() const
{
    return fixture.home().toStdString() + "/Library/Caches/com.example.big";
}

std::string SheetTest::trashFiles() const
{
    return fixture.home().toStdString() + "/.local/share/Trash/files";
}

ui::SimpleUninstallSheet& SheetTest::openSheet(bool waitForList)
{
    delete sheet.data();
    sheet = new ui::SimpleUninstallSheet(
        model(), ui::UiServices(fileDialogs, clock, reducesMotion), std::string(ownBundleID), &host);
    sheet->open();
    if (waitForList) {
        EXPECT_TRUE(test::spinUntil([this] { return !model().isLoadingApps() && !sheet->list()->rows().isEmpty(); },
            test::defaultWait, "the list"));
    }
    return *sheet;
}

std::vector<std::string> SheetTest::rowNames() const
{
    std::vector<std::string> names;
    for (const UninstallAppRow* row : sheet->list()->rows())
        names.push_back(row->name().toStdString());
    return names;
}

ui::Alert* SheetTest::pressRemove(const std::string& name)
{
    for (UninstallAppRow* row : sheet->list()->rows()) {
        if (row->name().toStdString() == name) {
            row->removeButton()->click();
            return sheet->confirmation();
        }
    }
    ADD_FAILURE() << "no row for " << name;
    return nullptr;
}

void SheetTest::answer(ui::Alert* confirmation, bool isConfirmed)
{
    ASSERT_NE(confirmation, nullptr);
    const QString button = isConfirmed ? QStringLiteral("uninstallSheet.confirmation.confirmButton")
                                       : QStringLiteral("uninstallSheet.confirmation.cancelButton");
    auto* pressed = confirmation->findChild<QPushButton*>(button);
    ASSERT_NE(pressed, nullptr);
    pressed->click();
}

::testing::AssertionResult SheetTest::finishesRemoving()
{
    return test::spinUntil([this] { return sheet->step().kind != ui::UninstallStep::Kind::removing; },
        test::defaultWait, "the end of the removal");
}

QWidget* SheetTest::currentFace() const
{
    return sheet->findChild<QStackedWidget*>()->currentWidget();
}

} // namespace vexo::uitest
