#include "app/shell/MainWindow.h"

#include "app/model/AppModel.h"
#include "app/model/Texts.h"

#include <QMenuBar>
#include <QTimer>

namespace vexo {

MainWindow::MainWindow(AppModel& model, const ViewFactory& content, QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(translated("Vexo Cleaner"));
    setMinimumSize(minimumWidth, minimumHeight);
    resize(defaultWidth, defaultHeight);
    setCentralWidget(content(model));
}

void MainWindow::fitToMenuBar()
{
    const int menuHeight = menuWidget() ? menuWidget()->sizeHint().height() : 0;
    setMinimumSize(minimumWidth, minimumHeight + menuHeight);
    resize(defaultWidth, defaultHeight + menuHeight);
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (hasBeenShown_)
        return;
    hasBeenShown_ = true;
    QTimer::singleShot(0, this, &MainWindow::firstShown);
}

} // namespace vexo
