#include "ui/apps/ApplicationsFixture.h"

#include "qtsupport/EventLoop.h"
#include "support/UninstallerFixtures.h"

#include "app/ui/apps/ApplicationColumn.h"
#include "app/ui/apps/InstalledAppListModel.h"
#include "app/ui/apps/LeftoverRow.h"
#include "app/ui/apps/LeftoversCard.h"
#include "app/ui/apps/RemovalActionBar.h"
#include "app/ui/apps/RemovalDetailColumn.h"
#include "app/ui/apps/TintedButton.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <filesystem>

namespace vexo::uitest::apps {

namespace fs = std::filesystem;
using namespace ui::apps;

ApplicationsScreenTest::ApplicationsScreenTest()
{
    const test::TempDir& dir = fixture.tempDir();
    using test::makeBundle;
    makeBundle(dir, "root/Applications/Atlas.app",
        { { "CFBundleIdentifier", "com.example.atlas" }, { "CFBundleName", "Atlas" },
            { "CFBundleShortVersionString", "2.4.1" } });
    dir.writeFile("root/Applications/Atlas.app/Contents/Resources/assets.bin", std::string(180'000, 'a'));
    makeBundle(dir, "home/Applications/Delta.app",
        { { "CFBundleIdentifier", "com.example.delta" }, { "CFBundleName", "Delta" } }, test::PlistFormat::binary);
    dir.writeFile("home/Applications/Delta.app/Contents/Resources/assets.bin", std::string(40'000, 'd'));
    makeBundle(dir, "root/Applications/Cinder.app", { { "CFBundleName", "Cinder" } });
    makeBundle(dir, "root/Applications/Ember.app",
        { { "CFBundleIdentifier", "com.example.ember" }, { "CFBundleName", "Ember" },
            { "CFBundleShortVersionString", "1.0" } });
    makeBundle(dir, "root/System/Applications/Maps.app",
        { { "CFBundleIdentifier", "com.apple.maps" }, { "CFBundleName", "Maps" },
            { "CFBundleShortVersionString", "3.0" } });
    dir.writeFile("root/System/Applications/Maps.app/Contents/Resources/assets.bin", std::string(400'000, 'm'));

    dir.writeFile("home/Library/Caches/com.example.atlas/cache.db", std::string(30'000, 'c'));
    dir.writeFile("home/Library/Caches/com.example.atlas/index.db", std::string(6'000, 'i'));
    dir.writeFile("home/Library/Preferences/com.example.atlas.plist", std::string(500, 'p'));
    dir.writeFile("home/Library/Application Support/Atlas/data", std::string(20'000, 's'));
    dir.writeFile("home/Library/Logs/com.example.atlas/run.log", std::string(800, 'l'));
    dir.writeFile("home/.local/share/VexoCleaner/protected-paths.txt", atlasLogs() + "\n");
}

std::vector<std::string> ApplicationsScreenTest::trashedNames() const
{
    std::vector<std::string> names;
    const fs::path files = fs::path(home()) / ".local/share/Trash/files";
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(files, error))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

UninstallView& ApplicationsScreenTest::showScreen()
{
    openWorkspace(ui::standardScreens());
    WorkspaceTest::clickRow(ui::Screen::uninstall);
    screen_ = qobject_cast<UninstallView*>(view->currentScreen());
    EXPECT_NE(screen_, nullptr);
    EXPECT_TRUE(test::spinUntil([this] { return !model().isLoadingApps(); }));
    test::processPostedEvents();
    return *screen_;
}

std::vector<std::string> ApplicationsScreenTest::listedNames() const
{
    std::vector<std::string> names;
    for (const InstalledApp& app : screen_->appColumn()->listedApps())
        names.push_back(app.name);
    return names;
}

int ApplicationsScreenTest::rowOf(const std::string& name) const
{
    const std::vector<std::string> names = listedNames();
    const auto found = std::find(names.begin(), names.end(), name);
    return found == names.end() ? -1 : static_cast<int>(found - names.begin());
}

void ApplicationsScreenTest::clickRow(const std::string& name)
{
    const int row = rowOf(name);
    ASSERT_GE(row, 0) << name;
    ApplicationListView* list = screen_->appColumn()->listView();
    list->scrollTo(list->model()->index(row, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->rowCenter(row));
}

void ApplicationsScreenTest::inspect(const std::string& name)
{
    clickRow(name);
    ASSERT_TRUE(model().uninstallApp().has_value());
    ASSERT_EQ(model().uninstallApp()->name, name);
    ASSERT_TRUE(test::spinUntil([this] { return !model().isLoadingUninstallCandidates(); }));
}

void ApplicationsScreenTest::typeFilter(const QString& text)
{
    QLineEdit* field = screen_->appColumn()->filterField();
    field->clear();
    QTest::keyClicks(field, text);
}

void ApplicationsScreenTest::clickCheckBox(QAbstractButton* box)
{
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->height() / 2, box->height() / 2));
}

LeftoverRow* ApplicationsScreenTest::leftoverRow(const std::string& path) const
{
    return screen_->detailColumn()->leftovers()->row(path);
}

void ApplicationsScreenTest::removeAndWait()
{
    TintedButton* move = screen_->detailColumn()->actionBar()->moveButton();
    ASSERT_TRUE(move->isEnabled());
    const int before = statusCalls();
    QTest::mouseClick(move, Qt::LeftButton);
    waitForRemovalEnd(before);
}

int ApplicationsScreenTest::statusCalls() const
{
    return fixture.engine->finished(EngineCall::status);
}

void ApplicationsScreenTest::waitForRemovalEnd(int statusCallsBefore)
{
    // The run ends with a quiet status refresh; its answer comes back to the
    // model as a queued call once the pool is done with it.
    ASSERT_TRUE(test::spinUntil([&] {
        return !model().isRunning() && statusCalls() > statusCallsBefore
            && model().utilityPool().activeThreadCount() == 0;
    }));
    test::processPostedEvents();
}

} // namespace vexo::uitest::apps
