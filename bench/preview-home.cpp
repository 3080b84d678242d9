// Runs a full verbose preview of a home through the model, with the default
// target selection, while the event loop runs, and measures how long the loop
// is kept from its other work (LoopMeters.h). Prints
//   items=N bytes=N seconds=S longest_stall_ms=M yardstick_ms=Y longest_turn_cpu_ms=T turns_over_8ms=K
// where N are the report's items and found bytes, S the time from the start
// of the run to its end (report, history entry and operation log written),
// M how much later than its 10 ms period a timer on the loop fired at worst,
// Y the same for a bare thread beside it, and T the longest turn of the loop
// in the thread's own processor time (K turns took more than 8 ms of it).
// Usage: preview-home DIR   (a home made by bench/make-home.sh; the run adds
// its history entry and operation log there, as the program would)

#include "LoopMeters.h"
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
    TurnTimedApplication<QCoreApplication> application(argc, argv);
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
    LoopMeters meters(application);

    double seconds = 0;
    // The run ends before the quiet status refresh that follows it.
    QObject::connect(&model, &vexo::AppModel::lastRunChanged, &application,
        [&] { seconds = static_cast<double>(total.nsecsElapsed()) / 1e9; });

    // Starts once the loop runs, so the heartbeat measures the loop itself.
    QTimer::singleShot(0, &application, [&] {
        total.start();
        meters.start();
        model.startClean(vexo::CleanRunKind::preview).then(&application, [] { QCoreApplication::quit(); });
    });
    QCoreApplication::exec();
    meters.stop();

    if (!model.cleanReport() || !model.lastFoundBytes()) {
        std::fprintf(stderr, "the preview gave no report\n");
        return 1;
    }
    std::printf("items=%lld bytes=%lld seconds=%.3f ", static_cast<long long>(model.cleanReport()->itemCount()),
        static_cast<long long>(*model.lastFoundBytes()), seconds);
    meters.print();
    std::printf("\n");
    return 0;
}
