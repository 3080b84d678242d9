// Appends lines to the model's log through a run's progress sink from a
// worker thread while the event loop runs, and measures how long the loop is
// kept from its other work: a 10 ms heartbeat timer records the longest gap
// between two of its ticks. Prints
//   lines=N seconds=S longest_stall_ms=M
// where S is the time until the last line was in the log and M the longest
// gap minus the 10 ms period.
// Usage: log-append [LINES]   (default 100000)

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
    QCoreApplication application(argc, argv);
    const int lineCount = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100000;

    QTemporaryDir home;
    vexo::AppModel model(benchEnvironment(home.path()));

    const auto context = model.beginRun(QStringLiteral("Benchmark"), { QStringLiteral("log-append") });
    if (!context)
        return 1;

    QElapsedTimer total;
    StallMeter stalls(&application);

    qsizetype received = 0;
    double seconds = 0;
    QObject::connect(&model, &vexo::AppModel::logLinesAppended, &application, [&](qsizetype count) {
        received += count;
        if (received >= lineCount) {
            seconds = static_cast<double>(total.nsecsElapsed()) / 1e9;
            QCoreApplication::quit();
        }
    });

    // Starts once the loop runs, so the heartbeat measures the loop itself.
    QTimer::singleShot(0, &application, [&] {
        total.start();
        stalls.start();
        static_cast<void>(QtConcurrent::run(&model.userInitiatedPool(), [sink = context->sink, lineCount] {
            for (int i = 0; i < lineCount; ++i)
                sink(vexo::LogLineKind::output,
                    "Removed ~/Library/Caches/com.example.app/item-" + std::to_string(i) + " (12.3 KB)");
        }));
    });
    QCoreApplication::exec();

    std::printf("lines=%d seconds=%.3f longest_stall_ms=%lld\n", lineCount, seconds,
        static_cast<long long>(stalls.longestStallMilliseconds()));
    return 0;
}
