/*
 * Gives the shell tests their shared tools: looking up a menu in the live menu bar and reading its
 * items as text, holding the application palette dark for a scope, and turning a widget into an
 * image that is also written to disk.
 */
#include "ShellFixture.h"

#include "app/shell/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

namespace vexo::test {

QMenu* ShellFixture::menu(const QString& title) const
{
    // An entry of the bar without a submenu is passed over, and the first matching title wins. A
    // title that matches nothing gives null.
    for (QAction* action : shell.mainWindow().menuBar()->actions()) {
        if (action->menu() && action->text() == title)
            return action->menu();
    }
    return nullptr;
}

QStringList ShellFixture::titles(const QMenu& menu)
{
    QStringList result;
    for (const QAction* action : menu.actions())
        result.append(action->isSeparator() ? QString() : action->text());
    return result;
}

QPalette darkPalette()
{
    QPalette palette;
    const QColor window(0x2b, 0x2b, 0x2e);
    const QColor text(0xec, 0xec, 0xee);
    for (const auto role : { QPalette::Window, QPalette::Base, QPalette::Button })
        palette.setColor(role, window);
    for (const auto role : { QPalette::WindowText, QPalette::Text, QPalette::ButtonText })
        palette.setColor(role, text);
    palette.setColor(QPalette::PlaceholderText, QColor(0xec, 0xec, 0xee, 0x80));
    palette.setColor(QPalette::Link, QColor(0x5a, 0xa9, 0xff));
    return palette;
}

DarkMode::DarkMode()
    : saved_(QApplication::palette())
{
    QApplication::setPalette(darkPalette());
    // Widgets take a new application palette from a posted event.
    QCoreApplication::sendPostedEvents();
}

DarkMode::~DarkMode()
{
    // The old palette was read in the initialiser list, before the dark one was set, so this puts
    // back what the program had.
    QApplication::setPalette(saved_);
    QCoreApplication::sendPostedEvents();
}

QImage saveScreenshot(QWidget& widget, const QString& name)
{
    const QImage image = widget.grab().toImage();
    const QString folder = QDir::temp().filePath(QStringLiteral("vexo-screenshots/shell"));
    QDir().mkpath(folder);
    // The caller gets the image that was grabbed, not one read back, so its pixel checks don't
    // depend on this write.
    image.save(QDir(folder).filePath(name + QStringLiteral(".png")));
    return image;
}

} // namespace vexo::test
