#pragma once

#include "ui/apps/ApplicationsFixture.h"

#include "app/shell/ApplicationShell.h"
#include "doubles/ManualPhaseClock.h"
#include "app/ui/workspace/Screen.h"

#include <QString>

#include <functional>

#include <memory>
#include <string>

namespace vexo::ui {
class AdvancedView;
class ContentView;
} // namespace vexo::ui

namespace vexo::uitest {

// The whole program over the Applications fixture machine (Atlas and its
// leftovers, Delta, Cinder, Ember, Maps) with caches and logs to clean: the
// shell with the program's own views, except that the home screen's scan
// ends when the test moves its clock. Shown and active at the default size.
class ProgramTest : public apps::ApplicationsScreenTest {
protected:
    ProgramTest();
    ~ProgramTest() override;

    void startProgram();

    ApplicationShell& shell() { return *shell_; }
    QWidget& mainWindow();
    ui::ContentView& content();
    // Null while the home face shows.
    ui::AdvancedView* workspace();
    // The workspace, opened as the application menu does.
    ui::AdvancedView& openWorkspace();
    // Shows a screen as the sidebar does, and waits until it has loaded.
    QWidget& showScreen(ui::Screen screen);
    // Lets the model finish whatever it is reading (apps, status, history).
    void settle();
    // Ends the home face's scan: its shortest showing passes on the phase clock.
    void endScan();

    // Runs a preview of the caches and logs and shows its report.
    void runPreview();
    // Has the Storage screen measure the fixture home.
    void analyzeHome();
    // Inspects Atlas on the Applications screen.
    void inspectAtlas();
    // Opens the settings window (as its menu item does) and shows each of its
    // tabs in turn, handing the window and the tab's title to `check`.
    void forEachSettingsTab(const std::function<void(QWidget& settings, const QString& tab)>& check);

    std::string junkCache() const { return home() + "/Library/Caches/com.example.app/data.bin"; }
    std::shared_ptr<ui::ManualPhaseClock> phaseClock = std::make_shared<ui::ManualPhaseClock>();

private:
    std::unique_ptr<ApplicationShell> shell_;
};

} // namespace vexo::uitest
