#include "app/model/AppModel.h"
#include "app/model/SystemWording.h"
#include "app/platform/linux/gui/RunningInstance.h"
#include "app/shell/ApplicationSetUp.h"
#include "app/shell/ApplicationShell.h"
#include "app/shell/GtkAccessibilityBridge.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // Before the application object, which loads the platform theme: a
    // screen reader must find Qt's view of the window, not GTK's empty one.
    vexo::GtkAccessibilityBridgeOff gtkBridgeOff;
    QApplication application(argc, argv);
    gtkBridgeOff.restoreEnvironment();
    // One copy per user and display: a second start shows the first one's
    // window and ends before it reads or writes any file of the program.
    vexo::RunningInstance instance(vexo::RunningInstance::standardSocketPath());
    if (!instance.isFirst())
        return 0;
    vexo::setUpApplication();
    // The texts in this system's words, before the model makes its first ones.
    const vexo::SystemWording wording;

    // The model first, before any window: it reads its settings here.
    vexo::AppModel model(vexo::AppEnvironment::forLinux());
    vexo::ApplicationShell shell(model, vexo::standardRootViews());
    shell.showMainWindow();
    QObject::connect(
        &instance, &vexo::RunningInstance::raiseRequested, &shell, &vexo::ApplicationShell::showMainWindow);
    return QApplication::exec();
}
