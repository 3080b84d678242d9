#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <QWindow>

// What the screens' benchmarks share.

// The offscreen platform, unless QT_QPA_PLATFORM names another; call before
// the application object is made.
inline void useOffscreenUnlessSet()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// Shows the window and paints it once: the first paint loads fonts and
// glyphs, which is no part of what a benchmark times.
inline void showAndPaintOnce(QWidget& window)
{
    window.show();
    QElapsedTimer waiting;
    waiting.start();
    while (!(window.windowHandle() && window.windowHandle()->isExposed()) && waiting.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    window.repaint();
    QCoreApplication::processEvents();
}
