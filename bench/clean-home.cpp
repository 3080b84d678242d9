// Runs a preview or a cleanup of a home through the model with the fresh
// selection (every default target, no shared system locations), as the program
// does, and prints what each target found or freed:
//   section="<name>" items=N bytes=N
//   ...
//   mode=preview|cleanup items=N bytes=N seconds=S
// where bytes are the report's planned (preview) or cleaned (cleanup) bytes.
// Usage: clean-home preview|cleanup DIR   (DIR is the home; the run adds its
// history entry and operation log there, as the program would)

#include "ModelBench.h"

#include "app/model/AppModel.h"
#include "doubles/RecordingEngineService.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>
#include <cstring>

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const bool isPreview = argc == 3 && std::strcmp(argv[1], "preview") == 0;
    const bool isCleanup = argc == 3 && std::strcmp(argv[1], "cleanup") == 0;
    if ((!isPreview && !isCleanup) || !QDir(QString::fromLocal8Bit(argv[2])).exists()) {
        std::fprintf(stderr, "usage: clean-home preview|cleanup DIR\n");
        return 2;
    }

    const QString home = QDir(QString::fromLocal8Bit(argv[2])).absolutePath();
    auto environment = benchEnvironment(home);
    // Answers the status refresh that follows the run without reading the machine.
    environment.engine = std::make_shared<vexo::RecordingEngineService>(home.toStdString());
    vexo::AppModel model(std::move(environment));

    QElapsedTimer total;
    QTimer::singleShot(0, &application, [&] {
        total.start();
        model.startClean(isPreview ? vexo::CleanRunKind::preview : vexo::CleanRunKind::clean)
            .then(&application, [] { QCoreApplication::quit(); });
    });
    QCoreApplication::exec();
    const double seconds = static_cast<double>(total.nsecsElapsed()) / 1e9;

    const auto& report = model.cleanReport();
    if (!report) {
        std::fprintf(stderr, "the run gave no report\n");
        return 1;
    }
    long long bytes = 0;
    long long items = 0;
    for (const vexo::CleanSection& section : report->sections) {
        std::printf("section=\"%s\" items=%zu bytes=%lld\n", section.name.c_str(), section.items.size(),
            static_cast<long long>(section.plannedBytes()));
        bytes += section.plannedBytes();
        items += static_cast<long long>(section.items.size());
    }
    std::printf("mode=%s items=%lld bytes=%lld seconds=%.3f\n", isPreview ? "preview" : "cleanup", items, bytes,
        seconds);
    return model.cleanError() ? 1 : 0;
}
