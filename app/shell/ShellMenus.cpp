#include "app/shell/ShellMenus.h"

#include "app/model/AppModel.h"
#include "app/model/Texts.h"
#include "app/model/UpdateController.h"
#include "app/shell/ShellRules.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>

namespace vexo {
namespace {

QAction* addCommand(QMenu* menu, const char* objectName, const QString& title, const QKeySequence& shortcut = {})
{
    QAction* action = menu->addAction(title);
    action->setObjectName(QString::fromLatin1(objectName));
    action->setShortcut(shortcut);
    // The main window holds the menu bar; the settings window and the About
    // panel take the same shortcuts.
    action->setShortcutContext(Qt::ApplicationShortcut);
    action->setMenuRole(QAction::NoRole);
    return action;
}

} // namespace

ShellMenus::ShellMenus(QMenuBar& menuBar, AppModel& model, UpdateController& updates)
    : QObject(&menuBar)
    , model_(model)
    , updates_(updates)
{
    QMenu* application = menuBar.addMenu(translated("Vexo Cleaner"));
    application->setObjectName(QStringLiteral("applicationMenu"));
    about_ = addCommand(application, "aboutAction", translated("About Vexo Cleaner"));
    checkForUpdates_ = addCommand(application, "checkForUpdatesAction", translated("Check for Updates…"));
    application->addSeparator();
    settings_
        = addCommand(application, "settingsAction", translated("Settings…"), QKeySequence(Qt::CTRL | Qt::Key_Comma));
    application->addSeparator();
    quit_ = addCommand(application, "quitAction", translated("Quit Vexo Cleaner"), QKeySequence(Qt::CTRL | Qt::Key_Q));

    QMenu* cleanup = menuBar.addMenu(translated("Cleanup"));
    cleanup->setObjectName(QStringLiteral("cleanupMenu"));
    toggleDetails_ = addCommand(cleanup, "toggleDetailsAction",
        ShellRules::detailsToggleTitle(model.isShowingDetails()), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_D));
    cleanup->addSeparator();
    stopRun_
        = addCommand(cleanup, "stopRunAction", translated("Stop current run"), QKeySequence(Qt::CTRL | Qt::Key_Period));
    toggleConsole_ = addCommand(cleanup, "toggleConsoleAction",
        ShellRules::consoleToggleTitle(model.isConsoleVisible()), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L));

    QMenu* help = menuBar.addMenu(translated("Help"));
    help->setObjectName(QStringLiteral("helpMenu"));
    fullDiskAccess_ = addCommand(help, "fullDiskAccessAction", translated("Full Disk Access settings…"));
    operationLogs_ = addCommand(help, "operationLogsAction", translated("Operation logs in Finder"));

    // F10 opens the first menu, as in the desktop's other programs; the arrow
    // keys then move through the menus.
    auto* openMenus = new QShortcut(QKeySequence(Qt::Key_F10), menuBar.window());
    openMenus->setObjectName(QStringLiteral("openMenuBarShortcut"));
    connect(openMenus, &QShortcut::activated, &menuBar, [&menuBar] {
        const QList<QAction*> menus = menuBar.actions();
        if (!menus.isEmpty() && menuBar.isVisible())
            menuBar.setActiveAction(menus.front());
    });

    connect(about_, &QAction::triggered, this, &ShellMenus::aboutRequested);
    connect(checkForUpdates_, &QAction::triggered, &updates_, &UpdateController::checkForUpdates);
    connect(settings_, &QAction::triggered, this, &ShellMenus::settingsRequested);
    connect(quit_, &QAction::triggered, this, &ShellMenus::quitRequested);
    connect(
        toggleDetails_, &QAction::triggered, &model_, [this] { model_.setShowingDetails(!model_.isShowingDetails()); });
    // Without a run this does nothing, should it ever be chosen.
    connect(stopRun_, &QAction::triggered, &model_, &AppModel::stopCurrentRun);
    connect(
        toggleConsole_, &QAction::triggered, &model_, [this] { model_.setConsoleVisible(!model_.isConsoleVisible()); });
    connect(fullDiskAccess_, &QAction::triggered, this, &ShellMenus::fullDiskAccessRequested);
    connect(operationLogs_, &QAction::triggered, this, &ShellMenus::operationLogsRequested);

    connect(&model_, &AppModel::isShowingDetailsChanged, this, &ShellMenus::followModel);
    connect(&model_, &AppModel::isConsoleVisibleChanged, this, &ShellMenus::followModel);
    connect(&model_, &AppModel::isRunningChanged, this, &ShellMenus::followModel);
    connect(&updates_, &UpdateController::canCheckForUpdatesChanged, this, &ShellMenus::followModel);
    followModel();
}

void ShellMenus::followModel()
{
    toggleDetails_->setText(ShellRules::detailsToggleTitle(model_.isShowingDetails()));
    toggleConsole_->setText(ShellRules::consoleToggleTitle(model_.isConsoleVisible()));
    stopRun_->setEnabled(model_.isRunning());
    checkForUpdates_->setEnabled(
        ShellRules::isCheckForUpdatesEnabled(model_.isRunning(), updates_.canCheckForUpdates()));
}

} // namespace vexo
