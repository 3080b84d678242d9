// Appends lines to the model's log through a run's progress sink from a
// worker thread while the event loop runs, and measures how long the loop is
// kept from its other work (LoopMeters.h). Prints
//   lines=N seconds=S longest_stall_ms=M yardstick_ms=Y longest_turn_cpu_ms=T turns_over_8ms=K
// where S is the time until the last line was in the log, M how much later
// than its 10 ms period a timer on the loop fired at worst, Y the same for a
// bare thread beside it, and T the longest turn of the loop in the thread's
// own processor time (K turns took more than 8 ms of it).
// Usage: log-append [LINES]   (default 100000)

#include "LoopMeters.h"
#include "ModelBench.h"

#include "app/model/AppModel.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <QtConcurrent>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[])
{
    TurnTimedApplication<QCoreApplication> application(argc, argv);
    const int lineCount = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100000;

    QTemporaryDir home;
    vexo::AppModel model(benchEnvironment(home.path()));

    const auto context = model.beginRun(QStringLiteral("Benchmark"), { QStringLiteral("log-append") });
    if (!context)
        return 1;

    QElapsedTimer total;
    LoopMeters meters(application);

    // Lines that newer ones would push out of the log at once may never
    // reach it, so the run ends when the last line sent is in.
    const auto lineText
        = [](int i) { return "Removed ~/Library/Caches/com.example.app/item-" + std::to_string(i) + " (12.3 KB)"; };
    const QString lastLine = QString::fromStdString(lineText(lineCount - 1));
    double seconds = 0;
    QObject::connect(&model, &vexo::AppModel::logLinesAppended, &application, [&] {
        if (model.log().back().text == lastLine) {
            seconds = static_cast<double>(total.nsecsElapsed()) / 1e9;
            QCoreApplication::quit();
        }
    });

    // Starts once the loop runs, so the heartbeat measures the loop itself.
    QTimer::singleShot(0, &application, [&] {
        total.start();
        meters.start();
        static_cast<void>(QtConcurrent::run(&model.userInitiatedPool(), [sink = context->sink, lineCount, lineText] {
            for (int i = 0; i < lineCount; ++i)
                sink(vexo::LogLineKind::output, lineText(i));
        }));
    });
    QCoreApplication::exec();
    meters.stop();

    std::printf("lines=%d seconds=%.3f ", lineCount, seconds);
    meters.print();
    std::printf("\n");
    return 0;
}
