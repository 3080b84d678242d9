#pragma once

#include "app/shell/RootViews.h"
#include "app/ui/kit/widgets/Alert.h"

#include <QFuture>
#include <QObject>
#include <QPointer>

#include <memory>

namespace vexo {

class AboutPanel;
class AppModel;
class MainWindow;
class SettingsWindow;
class ShellMenus;
class UpdateController;

// The program around the one model: the update bridge, the main window with
// its menus, the settings window and the About panel. It holds no logic of
// its own beyond wiring; the model must outlive it.
class ApplicationShell final : public QObject {
    Q_OBJECT

public:
    // Builds the main window over `views.content` (not shown yet); the
    // settings window is built over `views.settings` when first asked for.
    ApplicationShell(AppModel& model, RootViews views, QObject* parent = nullptr);
    ~ApplicationShell() override;
    ApplicationShell(const ApplicationShell&) = delete;
    ApplicationShell& operator=(const ApplicationShell&) = delete;

    // Shows the main window; the model's start-up begins once it has shown.
    void showMainWindow();
    // The commands of the menus.
    void showSettings();
    void showAbout();
    // This system has no Full Disk Access pane: a note says what the probe
    // reads instead.
    void showFullDiskAccessExplanation();
    // Creates the operation logs folder (a failure is ignored), then asks the
    // file manager to show it, both off the GUI thread.
    void revealOperationLogs();

    MainWindow& mainWindow() const { return *mainWindow_; }
    ShellMenus& menus() const { return *menus_; }
    UpdateController& updates() const { return *updates_; }
    // Null until first shown.
    SettingsWindow* settingsWindow() const { return settingsWindow_; }
    AboutPanel* aboutPanel() const { return aboutPanel_; }
    ui::Alert* fullDiskAccessExplanation() const { return fullDiskAccessExplanation_; }
    // The start-up the main window began (not started before it showed).
    const QFuture<void>& bootstrap() const { return bootstrap_; }

private:
    AppModel& model_;
    RootViews views_;
    // Made before the main window and gone after it: the menus read it.
    std::unique_ptr<UpdateController> updates_;
    std::unique_ptr<MainWindow> mainWindow_;
    ShellMenus* menus_;
    // Children of the main window.
    SettingsWindow* settingsWindow_ = nullptr;
    AboutPanel* aboutPanel_ = nullptr;
    QPointer<ui::Alert> fullDiskAccessExplanation_;
    QFuture<void> bootstrap_;
};

} // namespace vexo
