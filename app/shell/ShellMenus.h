#pragma once

#include <QObject>

class QAction;
class QMenuBar;

namespace vexo {

class AppModel;
class UpdateController;

// The menu bar's commands. Titles and enabled states follow the model and
// the update bridge as they change. Commands that act on the model or the
// bridge act at once; the others are signals for the shell. Every shortcut
// works in every window of the program.
class ShellMenus final : public QObject {
    Q_OBJECT

public:
    // Fills the menu bar: "Vexo Cleaner" (About, Check for Updates…,
    // Settings…, Quit), "Cleanup" (Show Details…, Stop current run, Show
    // operation log) and "Help" (Full Disk Access settings…, Operation logs
    // in Finder). There is no command that opens a second main window. F10
    // opens the first menu of the main window.
    ShellMenus(QMenuBar& menuBar, AppModel& model, UpdateController& updates);

    QAction* about() const { return about_; }
    QAction* checkForUpdates() const { return checkForUpdates_; }
    QAction* settings() const { return settings_; }
    QAction* quit() const { return quit_; }
    QAction* toggleDetails() const { return toggleDetails_; }
    QAction* stopRun() const { return stopRun_; }
    QAction* toggleConsole() const { return toggleConsole_; }
    QAction* fullDiskAccess() const { return fullDiskAccess_; }
    QAction* operationLogs() const { return operationLogs_; }

signals:
    void aboutRequested();
    void settingsRequested();
    void quitRequested();
    void fullDiskAccessRequested();
    void operationLogsRequested();

private:
    void followModel();

    AppModel& model_;
    UpdateController& updates_;
    QAction* about_;
    QAction* checkForUpdates_;
    QAction* settings_;
    QAction* quit_;
    QAction* toggleDetails_;
    QAction* stopRun_;
    QAction* toggleConsole_;
    QAction* fullDiskAccess_;
    QAction* operationLogs_;
};

} // namespace vexo
