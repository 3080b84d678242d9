#include "ui/harness/Pixels.h"
#include "ui/workspace/WorkspaceFixture.h"

#include "app/ui/kit/style/Backdrop.h"
#include "app/ui/kit/style/Theme.h"
#include "app/ui/workspace/ConsolePanel.h"
#include "app/ui/workspace/Sidebar.h"
#include "app/ui/workspace/StatusBar.h"
#include "qtsupport/EventLoop.h"

#include <QApplication>
#include <QPainter>

#include <cerrno>

// The workspace as a person sees it, with the console open during a run and
// after it, at the default and the minimum window size, light and dark.
namespace vexo::uitest {
namespace {

using namespace ui;

class WorkspaceScreenshotTest : public WorkspaceTest {
protected:
    void writeRunLog()
    {
        AppModel& m = model();
        m.append(LogLine::Kind::output, QStringLiteral("Scanning 31 locations"));
        for (int i = 0; i < 12; ++i)
            m.append(LogLine::Kind::output,
                QStringLiteral("Removed ~/.cache/com.example.browser/Code Cache/js/%1 (%2 KB)")
                    .arg(i * 7919 % 100000, 5, 10, QLatin1Char('0'))
                    .arg(12 + i * 3));
        m.append(LogLine::Kind::output, QStringLiteral("Application caches: 1.2 GB in 214 items"));
        m.append(LogLine::Kind::output,
            QStringLiteral("Removed ~/.cache/com.example.editor/Cache/index-files/"
                           "0f3c2a9be71d4c55a8e0b6f1d2c3e4f5a6b7c8d9e0f1a2b3c4d5e6f7a8b9c0d1 (48.2 MB)"));
        m.append(LogLine::Kind::success, QStringLiteral("pip cache: removed 37 items, 84.1 MB"));
        m.append(LogLine::Kind::warning, QStringLiteral("Skipped ~/.cache/com.example.player: in use"));
        m.append(LogLine::Kind::error,
            QStringLiteral("Could not remove ~/.cache/example/locked.log: Operation not permitted"));
        m.append(LogLine::Kind::notice, QStringLiteral("Protected: ~/.cache/com.example.keep"));
        m.append(LogLine::Kind::output, QStringLiteral("Removed ~/.cache/Übersetzer/Größe-Ärger.cache (3 KB)"));
    }

    void shoot(const QString& state)
    {
        for (const QSize size : { QSize(1000, 760), QSize(920, 720) }) {
            view->resize(size);
            test::processPostedEvents();
            saveScreenshots(
                *view, QStringLiteral("workspace-%1-%2x%3").arg(state).arg(size.width()).arg(size.height()));
        }
    }
};

TEST_F(WorkspaceScreenshotTest, ConsoleOpenDuringARunAndAfterIt)
{
    AppModel& m = model();
    m.setConsoleVisible(true);
    AdvancedView& workspace = openWorkspace(standardScreens());
    const auto run = m.beginRun(QStringLiteral("Cleanup"), { QStringLiteral("clean"), QStringLiteral("--all") });
    ASSERT_TRUE(run);
    writeRunLog();
    test::processPostedEvents();
    ASSERT_NE(workspace.consolePanel(), nullptr);
    EXPECT_TRUE(workspace.statusBar()->isShowingRunningState());
    shoot(QStringLiteral("running"));

    fixture.clock->advance(std::chrono::seconds(14));
    m.completeRun(*run, 1);
    test::processPostedEvents();
    EXPECT_EQ(workspace.statusBar()->text(), QStringLiteral("Failed: Cleanup · 14s"));
    shoot(QStringLiteral("idle"));

    // The sidebar's tint and the console's text background, light.
    view->resize(1000, 760);
    const QImage image = saveScreenshot(workspace, QStringLiteral("workspace-idle-1000x760-light"));
    const QPalette palette = QApplication::palette();
    // The sidebar shows the home face's backdrop.
    QImage backdrop(QSize(Sidebar::columnWidth, workspace.height()), QImage::Format_RGB32);
    {
        QPainter painter(&backdrop);
        paintSidebarBackground(painter, QRectF(backdrop.rect()), palette);
    }
    EXPECT_TRUE(isNear(image.pixelColor(4, 440), backdrop.pixelColor(4, 440)))
        << image.pixelColor(4, 440).name().toStdString();
    const QPoint consoleCorner = workspace.consolePanel()->mapTo(&workspace, QPoint(2, ConsolePanel::panelHeight - 3));
    EXPECT_TRUE(isNear(image.pixelColor(consoleCorner), themeColor(ThemeColor::controlBackground, palette)));
}

TEST_F(WorkspaceScreenshotTest, LimitedAccessWithTheConsoleHidden)
{
    fixture.probeOpener->plant(fixture.home().toStdString(), EACCES);
    model().refreshAccess();
    AdvancedView& workspace = openWorkspace(standardScreens());
    workspace.select(Screen::analyze);
    test::processPostedEvents();
    shoot(QStringLiteral("limited-access"));
}

TEST_F(WorkspaceScreenshotTest, AnEmptyConsole)
{
    model().setConsoleVisible(true);
    openWorkspace(standardScreens());
    shoot(QStringLiteral("empty-console"));
}

} // namespace
} // namespace vexo::uitest
