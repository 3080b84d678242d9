/*
 * Runs the whole program for the window tests and gives them steps to drive it. The constructor
 * plants the files to clean, and startProgram must run before the window accessors are used, since
 * they go through the shell it creates. Steps that start work in the model finish with settle, so
 * a test can check the outcome as soon as they return. endScan differs: it moves the manual clock
 * and returns without settling.
 */
#include "ui/accessibility/ProgramFixture.h"

#include "qtsupport/EventLoop.h"
#include "ui/harness/Keyboard.h"

#include "app/model/AppModel.h"
#include "app/shell/MainWindow.h"
#include "app/shell/SettingsWindow.h"
#include "app/ui/home/ContentView.h"
#include "app/ui/home/PhaseRules.h"
#include "app/ui/home/SimpleUninstallSheet.h"
#include "app/ui/settings/SettingsView.h"
#include "app/ui/workspace/AdvancedView.h"

#include <QApplication>
#include <QTabWidget>
#include <QTest>

namespace vexo::uitest {

ProgramTest::ProgramTest()
{
    const test::TempDir& dir = fixture.tempDir();
    dir.writeFile("home/Library/Caches/com.example.app/data.bin", std::string(50'000, 'x'));
    dir.writeFile("home/.npm/_cacache/app.log", std::string(9'000, 'x'));
    model().setEnabledTargetIDs({ "user-caches", "npm-cache" });
    fixture.volumes->setAnswer(VolumeCapacities { 50'000'000'000, 100'000'000'000 });
}

ProgramTest::~ProgramTest()
{
    // The shell works on the model that the base fixture provides, so it goes first, and the
    // deletions it posted are carried out while that model still exists.
    shell_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A failed ASSERT returns from the function it stands in, which must be void and can't be a
// constructor. That is why derived constructors call this method. A failure here skips the
// remaining steps but doesn't stop the caller.
void ProgramTest::startProgram()
{
    const ui::UiServices uiServices = services();
    RootViews views;
    // Services and clock are captured by value, so the factory doesn't depend on this function's
    // locals when the shell calls it.
    views.content = [uiServices, clock = phaseClock](AppModel& model) -> QWidget* {
        auto* view = new ui::ContentView(model, uiServices, clock);
        view->setSheetFactory([](AppModel& sheetModel, const ui::UiServices& sheetServices, QWidget* parent) {
            return new ui::SimpleUninstallSheet(sheetModel, sheetServices, std::string(programBundleID), parent);
        });
        return view;
    };
    views.settings = [](AppModel& model) -> QWidget* { return new ui::settings::SettingsView(model); };
    shell_ = std::make_unique<ApplicationShell>(model(), views);
    shell_->showMainWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&mainWindow()));
    ASSERT_TRUE(test::finishes(shell_->bootstrap()));
    settle();
    activate(mainWindow());
}

QWidget& ProgramTest::mainWindow()
{
    return shell_->mainWindow();
}

ui::ContentView& ProgramTest::content()
{
    return *qobject_cast<ui::ContentView*>(shell_->mainWindow().centralWidget());
}

ui::AdvancedView* ProgramTest::workspace()
{
    return content().workspace();
}

ui::AdvancedView& ProgramTest::openWorkspace()
{
    model().setShowingDetails(true);
    settle();
    return *workspace();
}

void ProgramTest::endScan()
{
    // Waits for the scan to be pending on the clock before moving it; time moved earlier could
    // pass before the scan had begun to wait.
    ASSERT_TRUE(test::spinUntil([this] { return phaseClock->pendingCount() == 1; }));
    phaseClock->advance(ui::minimumScanSeconds);
}

void ProgramTest::settle()
{
    // Both thread pools must be idle as well as the model's flags. Posted events are handled after
    // that, so results queued by the workers reach the views.
    EXPECT_TRUE(test::spinUntil([this] {
        return !model().isLoadingApps() && !model().isLoadingStatus() && !model().isLoadingHistory()
            && !model().isRunning() && !model().isAnalyzing() && !model().isLoadingUninstallCandidates()
            && model().userInitiatedPool().activeThreadCount() == 0 && model().utilityPool().activeThreadCount() == 0;
    }));
    test::processPostedEvents();
    // Replaced screens are deleted later.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QWidget& ProgramTest::showScreen(ui::Screen screen)
{
    ui::AdvancedView* shown = workspace() != nullptr ? workspace() : &openWorkspace();
    shown->select(screen);
    settle();
    return *shown->currentScreen();
}

void ProgramTest::runPreview()
{
    ASSERT_TRUE(test::finishes(model().startClean(CleanRunKind::preview)));
    settle();
}

void ProgramTest::analyzeHome()
{
    ASSERT_TRUE(test::finishes(model().analyze(fixture.home())));
    settle();
}

void ProgramTest::forEachSettingsTab(const std::function<void(QWidget& settings, const QString& tab)>& check)
{
    shell_->showSettings();
    settle();
    QWidget& settings = *shell_->settingsWindow();
    auto* tabs = settings.findChild<QTabWidget*>(QStringLiteral("settings.tabs"));
    ASSERT_NE(tabs, nullptr);
    for (int tab = 0; tab < tabs->count(); ++tab) {
        tabs->setCurrentIndex(tab);
        // Lets the newly shown tab load and lay out before the check measures it.
        settle();
        check(settings, tabs->tabText(tab));
    }
}

void ProgramTest::inspectAtlas()
{
    // Relies on the list of installed apps being loaded, which the settle in startProgram has
    // waited for.
    const auto& installed = model().installedApps();
    const auto atlas
        = std::find_if(installed.begin(), installed.end(), [](const InstalledApp& app) { return app.name == "Atlas"; });
    ASSERT_NE(atlas, installed.end());
    ASSERT_TRUE(test::finishes(model().inspectForRemoval(*atlas)));
    settle();
}

} // namespace vexo::uitest
