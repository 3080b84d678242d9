#include "app/MainWindow.h"
#include "app/model/AppModel.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vexo Cleaner"));
    QApplication::setOrganizationName(QStringLiteral("VexoCleaner"));

    vexo::AppModel model(vexo::AppEnvironment::forLinux());
    vexo::MainWindow window;
    window.show();
    model.bootstrap();
    return QApplication::exec();
}
