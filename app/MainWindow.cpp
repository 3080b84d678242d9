#include "app/MainWindow.h"

#include <QWidget>

namespace vexo {

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Vexo Cleaner"));
    setMinimumSize(minimumWidth, minimumHeight);
    resize(defaultWidth, defaultHeight);
    setCentralWidget(new QWidget(this));
}

} // namespace vexo
