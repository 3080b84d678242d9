// Runs a full verbose preview of a home through the model, with the default
// target selection, while the event loop runs, and measures how long the loop
// is kept from its other work: a 10 ms heartbeat timer records the longest
// gap between two of its ticks. Prints
//   items=N bytes=N seconds=S longest_stall_ms=M
// where N are the report's items and found bytes, S the time from the start
// of the run to its end (report, history entry and operation log written),
// and M the longest gap minus the 10 ms period.
// Usage: preview-home DIR   (a home made by bench/make-home.sh; the run adds
// its history entry and operation log there, as the program would)

#include "ModelBench.h"

#include "app/model/AppModel.h"
#include "doubles/RecordingEngineService.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    if (argc != 2 || !QDir(QString::fromLocal8Bit(argv[1])).exists()) {
        std::fprintf(stderr, "usage: preview-home DIR\n");
        return 2;
    }

    const QString home = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    auto environment = benchEnvironment(home);
    // Answers the status refresh that follows the run without reading the machine.
    environment.engine = std::make_shared<vexo::RecordingEngineService>(home.toStdString());
    vexo::AppModel model(std::move(environment));
    model.setVerboseClean(true);

    QElapsedTimer total;
    StallMeter stalls(&application);

    double seconds = 0;
    // The run ends before the quiet status refresh that follows it.
    QObject::connect(&model, &vexo::AppModel::lastRunChanged, &application,
        [&] { seconds = static_cast<double>(total.nsecsElapsed()) / 1e9; });

    // Starts once the loop runs, so the heartbeat measures the loop itself.
    QTimer::singleShot(0, &application, [&] {
        total.start();
        stalls.start();
        model.startClean(vexo::CleanRunKind::preview).then(&application, [] { QCoreApplication::quit(); });
    });
    QCoreApplication::exec();

    if (!model.cleanReport() || !model.lastFoundBytes()) {
        std::fprintf(stderr, "the preview gave no report\n");
        return 1;
    }
    std::printf("items=%lld bytes=%lld seconds=%.3f longest_stall_ms=%lld\n",
        static_cast<long long>(model.cleanReport()->itemCount()), static_cast<long long>(*model.lastFoundBytes()),
        seconds, static_cast<long long>(stalls.longestStallMilliseconds()));
    return 0;
}
