#include "app/MainWindow.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vexo Cleaner"));
    QApplication::setOrganizationName(QStringLiteral("VexoCleaner"));

    vexo::MainWindow window;
    window.show();
    return QApplication::exec();
}
