// Feeds log lines through a run's progress sink from a worker thread at full
// speed while the workspace shows the console, and measures how long the
// event loop is kept from its other work (LoopMeters.h). Then, with the log
// at its 4000-line limit, types into the console's filter one key at a time
// and times each keystroke until the list is laid out and painted again.
// Prints
//   lines=N longest_stall_ms=M yardstick_ms=Y longest_turn_cpu_ms=T turns_over_8ms=K filter_ms=F filter_cpu_ms=C
// where M is how much later than its 10 ms period a timer on the loop fired
// at worst, Y the same for a bare thread beside it, T the longest turn of the
// loop in the thread's own processor time (K turns took more than 8 ms of
// it), and F and C the slowest keystroke in wall and thread time.
// Usage: console-load [LINES]   (default 100000; offscreen unless
// QT_QPA_PLATFORM says otherwise)

#include "LoopMeters.h"
#include "ModelBench.h"
#include "ScreenBench.h"

#include "app/model/AppModel.h"
#include "app/ui/kit/services/UiServices.h"
#include "app/ui/kit/style/Theme.h"
#include "app/ui/workspace/AdvancedView.h"
#include "app/ui/workspace/ConsolePanel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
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

struct Keystroke {
    double milliseconds = 0;
    double cpuMilliseconds = 0;
};

// One key typed into the field, then the time until the list has been laid
// out and the window painted again.
Keystroke timeKeystroke(QLineEdit& field, QWidget& window, Qt::Key key, const QString& text)
{
    QElapsedTimer elapsed;
    elapsed.start();
    const std::int64_t cpuStart = benchmeter::threadCpuNanoseconds();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(&field, &press);
    QApplication::sendEvent(&field, &release);
    // The list lays itself out from a zero timer; let it, then paint.
    QCoreApplication::processEvents();
    window.repaint();
    return { benchmeter::milliseconds(elapsed.nsecsElapsed()),
        benchmeter::milliseconds(benchmeter::threadCpuNanoseconds() - cpuStart) };
}

} // namespace

int main(int argc, char* argv[])
{
    useOffscreenUnlessSet();
    TurnTimedApplication<QApplication> application(argc, argv);
    QApplication::setFont(vexo::ui::applicationFont());
    const int lineCount = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100000;

    QTemporaryDir home;
    vexo::AppModel model(benchEnvironment(home.path()));
    model.setShowingDetails(true);
    model.setConsoleVisible(true);

    // The spinner turns as it does on a desktop.
    vexo::ui::AdvancedView workspace(model, vexo::ui::UiServices::system(false));
    workspace.resize(1000, 760);
    showAndPaintOnce(workspace);
    vexo::ui::ConsolePanel* console = workspace.consolePanel();
    auto* filter = console->findChild<QLineEdit*>(QStringLiteral("console.filter"));
    if (filter == nullptr)
        return 1;

    const auto context = model.beginRun(QStringLiteral("Benchmark"), { QStringLiteral("console-load") });
    if (!context)
        return 1;

    LoopMeters meters(application);

    // Lines that newer ones would push out of the log at once may never
    // reach it, so the run ends when the last line sent is in.
    const QString lastLine = QString::fromStdString(lineText(lineCount - 1));
    QObject::connect(&model, &vexo::AppModel::logLinesAppended, &application, [&] {
        // Ends after the loop has drawn what the last lines changed.
        if (model.log().back().text == lastLine)
            QTimer::singleShot(50, &application, [] { QCoreApplication::quit(); });
    });

    // Starts once the loop runs, so the heartbeat measures the loop itself.
    QTimer::singleShot(0, &application, [&] {
        meters.start();
        static_cast<void>(QtConcurrent::run(&model.userInitiatedPool(), [sink = context->sink, lineCount] {
            for (int i = 0; i < lineCount; ++i)
                sink(vexo::LogLineKind::output, lineText(i));
        }));
    });
    QApplication::exec();
    meters.stop();

    // The filter at the log's limit: typing narrows the list step by step
    // (to one line in 97 at the end), and deleting widens it again to every
    // line.
    Keystroke slowest;
    const auto keep = [&slowest](Keystroke keystroke) {
        slowest.milliseconds = std::max(slowest.milliseconds, keystroke.milliseconds);
        slowest.cpuMilliseconds = std::max(slowest.cpuMilliseconds, keystroke.cpuMilliseconds);
    };
    const QString typed = QStringLiteral("app17/");
    for (const QChar character : typed)
        keep(timeKeystroke(*filter, workspace, Qt::Key_unknown, character));
    for (qsizetype i = 0; i < typed.size(); ++i)
        keep(timeKeystroke(*filter, workspace, Qt::Key_Backspace, {}));

    std::printf("lines=%d ", lineCount);
    meters.print();
    std::printf(" filter_ms=%.1f filter_cpu_ms=%.1f\n", slowest.milliseconds, slowest.cpuMilliseconds);
    model.completeRun(*context, 0);
    return 0;
}
