#include "app/shell/ApplicationShell.h"

#include "app/model/AppModel.h"
#include "app/model/UpdateController.h"
#include "app/shell/AboutPanel.h"
#include "app/shell/MainWindow.h"
#include "app/shell/SettingsWindow.h"
#include "app/shell/ShellMenus.h"
#include "app/ui/kit/services/OperationLogs.h"
#include "app/ui/kit/widgets/FullDiskAccessExplanation.h"

#include <QCoreApplication>
#include <QMenuBar>

namespace vexo {

ApplicationShell::ApplicationShell(AppModel& model, RootViews views, QObject* parent)
    : QObject(parent)
    , model_(model)
    , views_(std::move(views))
    , updates_(std::make_unique<UpdateController>(model))
    , mainWindow_(std::make_unique<MainWindow>(model, views_.content))
    , menus_(new ShellMenus(*mainWindow_->menuBar(), model, *updates_))
{
    mainWindow_->fitToMenuBar();
    connect(mainWindow_.get(), &MainWindow::firstShown, this, [this] { bootstrap_ = model_.bootstrap(); });
    connect(menus_, &ShellMenus::aboutRequested, this, &ApplicationShell::showAbout);
    connect(menus_, &ShellMenus::settingsRequested, this, &ApplicationShell::showSettings);
    connect(menus_, &ShellMenus::quitRequested, this, [] { QCoreApplication::quit(); });
    connect(menus_, &ShellMenus::fullDiskAccessRequested, this, &ApplicationShell::showFullDiskAccessExplanation);
    connect(menus_, &ShellMenus::operationLogsRequested, this, &ApplicationShell::revealOperationLogs);
}

ApplicationShell::~ApplicationShell() = default;

void ApplicationShell::showMainWindow()
{
    // Also when a later start asks for the window while it is minimised.
    mainWindow_->setWindowState(mainWindow_->windowState() & ~Qt::WindowMinimized);
    mainWindow_->show();
    mainWindow_->raise();
    mainWindow_->activateWindow();
}

void ApplicationShell::showSettings()
{
    if (!settingsWindow_)
        settingsWindow_ = new SettingsWindow(model_, views_.settings, mainWindow_.get());
    settingsWindow_->show();
    settingsWindow_->raise();
    settingsWindow_->activateWindow();
}

void ApplicationShell::showAbout()
{
    if (!aboutPanel_)
        aboutPanel_ = new AboutPanel(mainWindow_.get());
    aboutPanel_->present();
}

void ApplicationShell::showFullDiskAccessExplanation()
{
    fullDiskAccessExplanation_ = ui::showFullDiskAccessExplanation(model_, mainWindow_.get());
}

void ApplicationShell::revealOperationLogs()
{
    ui::revealOperationLogs(model_);
}

} // namespace vexo
