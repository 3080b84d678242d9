// Feeds log lines through a run's progress sink from a worker thread at full
// speed while the workspace shows the console, and measures how long the
// event loop is kept from its other work: a 10 ms heartbeat timer records the
// longest gap between two of its ticks. Then, with the log at its 4000-line
// limit, types into the console's filter one key at a time and times each
// keystroke until the list is laid out and painted again. Prints
//   lines=N longest_stall_ms=M filter_ms=F
// where M is the longest heartbeat gap minus its 10 ms period and F the
// slowest keystroke.
// Usage: console-load [LINES]   (default 100000; offscreen unless
// QT_QPA_PLATFORM says otherwise)

#include "ModelBench.h"

#include "app/model/AppModel.h"
#include "app/ui/kit/Theme.h"
#include "app/ui/kit/UiServices.h"
#include "app/ui/workspace/AdvancedView.h"
#include "app/ui/workspace/ConsolePanel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <QtConcurrent>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// Lines of the lengths a cleanup writes; every seventh is long enough to wrap.
std::string lineText(int i)
{
    std::string text = "Removed ~/Library/Caches/com.example.app" + std::to_string(i % 97) + "/Cache/item-"
        + std::to_string(i) + " (12.3 KB)";
    if (i % 7 == 0)
        text += " after waiting for the application to release its lock on the folder and every file in it, "
                "which it held for longer than usual";
    return text;
}

// One key typed into the field, then the time until the list has been laid
// out and the window painted again.
qint64 timeKeystroke(QLineEdit& field, QWidget& window, Qt::Key key, const QString& text)
{
    QElapsedTimer elapsed;
    elapsed.start();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(&field, &press);
    QApplication::sendEvent(&field, &release);
    // The list lays itself out from a zero timer; let it, then paint.
    QCoreApplication::processEvents();
    window.repaint();
    return elapsed.elapsed();
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QApplication::setFont(vexo::ui::applicationFont());
    const int lineCount = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100000;

    QTemporaryDir home;
    vexo::AppModel model(benchEnvironment(home.path()));
    model.setShowingDetails(true);
    model.setConsoleVisible(true);

    // The spinner turns as it does on a desktop.
    vexo::ui::AdvancedView workspace(model, vexo::ui::UiServices::system(false));
    workspace.resize(1000, 760);
    workspace.show();
    // The first paint loads fonts and glyphs; it is no part of the load.
    QElapsedTimer waiting;
    waiting.start();
    while (!(workspace.windowHandle() && workspace.windowHandle()->isExposed()) && waiting.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    workspace.repaint();
    QCoreApplication::processEvents();
    vexo::ui::ConsolePanel* console = workspace.consolePanel();
    auto* filter = console->findChild<QLineEdit*>(QStringLiteral("console.filter"));
    if (filter == nullptr)
        return 1;

    const auto context = model.beginRun(QStringLiteral("Benchmark"), { QStringLiteral("console-load") });
    if (!context)
        return 1;

    StallMeter stalls(&application);

    qsizetype received = 0;
    QObject::connect(&model, &vexo::AppModel::logLinesAppended, &application, [&](qsizetype count) {
        received += count;
        // Ends after the loop has drawn what the last lines changed.
        if (received >= lineCount)
            QTimer::singleShot(50, &application, [] { QCoreApplication::quit(); });
    });

    // Starts once the loop runs, so the heartbeat measures the loop itself.
    QTimer::singleShot(0, &application, [&] {
        stalls.start();
        static_cast<void>(QtConcurrent::run(&model.userInitiatedPool(), [sink = context->sink, lineCount] {
            for (int i = 0; i < lineCount; ++i)
                sink(vexo::LogLineKind::output, lineText(i));
        }));
    });
    QApplication::exec();
    stalls.stop();

    // The filter at the log's limit: typing narrows the list step by step
    // (to one line in 97 at the end), and deleting widens it again to every
    // line.
    qint64 slowestKeystroke = 0;
    const QString typed = QStringLiteral("app17/");
    for (const QChar character : typed)
        slowestKeystroke = std::max(slowestKeystroke, timeKeystroke(*filter, workspace, Qt::Key_unknown, character));
    for (qsizetype i = 0; i < typed.size(); ++i)
        slowestKeystroke = std::max(slowestKeystroke, timeKeystroke(*filter, workspace, Qt::Key_Backspace, {}));

    std::printf("lines=%d longest_stall_ms=%lld filter_ms=%lld\n", lineCount,
        static_cast<long long>(stalls.longestStallMilliseconds()),
        static_cast<long long>(slowestKeystroke));
    model.completeRun(*context, 0);
    return 0;
}
