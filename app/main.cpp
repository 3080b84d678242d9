#include "app/model/AppModel.h"
#include "app/model/SystemWording.h"
#include "app/shell/ApplicationSetUp.h"
#include "app/shell/ApplicationShell.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    vexo::setUpApplication();
    // The texts in this system's words, before the model makes its first ones.
    const vexo::SystemWording wording;

    // The model first, before any window: it reads its settings here.
    vexo::AppModel model(vexo::AppEnvironment::forLinux());
    vexo::ApplicationShell shell(model, vexo::standardRootViews());
    shell.showMainWindow();
    return QApplication::exec();
}
