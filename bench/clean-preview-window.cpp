// Times the window's own thread through a preview started on the Clean
// screen, as a person starts it: the whole window (the home face behind the
// workspace, the workspace on the Clean screen) over the real model, a home
// of N cache files, the run from the press of "Preview cleanup" until its
// end has been applied and the window painted. Prints
//   items=N window_cpu_ms=C wall_ms=W
// where C is the window's thread's own processor time over that span (which
// waiting for a processor does not advance) and W the wall time. For a
// figure a loaded machine does not move, count the instructions of that
// span alone under callgrind:
//   valgrind --tool=callgrind --collect-atstart=no
//     --toggle-collect='*previewOnTheCleanScreen*' build/bench/clean-preview-window 3000
// Usage: clean-preview-window [ITEMS]   (default 3000)

#include "LoopMeters.h"
#include "ModelBench.h"
#include "ScreenBench.h"

#include "app/model/AppModel.h"
#include "app/ui/clean/CleanHeaderCard.h"
#include "app/ui/clean/CleanView.h"
#include "app/ui/home/ContentView.h"
#include "app/ui/kit/style/Theme.h"
#include "app/ui/workspace/AdvancedView.h"
#include "doubles/RecordingEngineService.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// From the press to the painted end. Kept out of line, so callgrind can be
// told to count only this.
[[gnu::noinline]] void previewOnTheCleanScreen(vexo::AppModel& model, vexo::ui::CleanView& screen, QWidget& window)
{
    bool hasEnded = false;
    const QMetaObject::Connection ended
        = QObject::connect(&model, &vexo::AppModel::lastRunChanged, &window, [&hasEnded] { hasEnded = true; });
    screen.header()->previewButton()->click();
    while (!hasEnded || model.isRunning())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QObject::disconnect(ended);
    // What the run's end posted: the status refresh's answer, layouts, the
    // announcement.
    while (model.isLoadingStatus())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    window.repaint();
}

} // namespace

int main(int argc, char* argv[])
{
    useOffscreenUnlessSet();
    QApplication application(argc, argv);
    QApplication::setFont(vexo::ui::applicationFont());
    const int itemCount = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3000;

    QTemporaryDir home;
    const QString caches = home.path() + QStringLiteral("/Library/Caches");
    QDir().mkpath(caches);
    for (int item = 0; item < itemCount; ++item) {
        QFile file(caches + QStringLiteral("/app-%1.cache").arg(item));
        if (!file.open(QIODevice::WriteOnly) || file.write("cached") != 6) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
            return 1;
        }
    }
    vexo::AppEnvironment environment = benchEnvironment(home.path());
    // Answers the status refresh that follows the run without reading the machine.
    environment.engine = std::make_shared<vexo::RecordingEngineService>(home.path().toStdString());
    vexo::AppModel model(std::move(environment));
    model.setEnabledTargetIDs({ "user-caches" });

    vexo::ui::ContentView window(model, vexo::ui::UiServices::system(false));
    window.resize(1000, 760);
    showAndPaintOnce(window);
    model.setShowingDetails(true);
    QCoreApplication::processEvents();
    window.workspace()->select(vexo::ui::Screen::clean);
    QCoreApplication::processEvents();
    auto* screen = qobject_cast<vexo::ui::CleanView*>(window.workspace()->currentScreen());
    if (screen == nullptr) {
        std::fprintf(stderr, "no Clean screen\n");
        return 1;
    }
    window.repaint();

    QElapsedTimer wall;
    wall.start();
    const std::int64_t cpuStart = benchmeter::threadCpuNanoseconds();
    previewOnTheCleanScreen(model, *screen, window);
    const double cpu = benchmeter::milliseconds(benchmeter::threadCpuNanoseconds() - cpuStart);
    const double wallMilliseconds = static_cast<double>(wall.nsecsElapsed()) / 1e6;

    if (!model.cleanReport()) {
        std::fprintf(stderr, "the preview gave no report\n");
        return 1;
    }
    std::printf("items=%lld window_cpu_ms=%.1f wall_ms=%.1f\n",
        static_cast<long long>(model.cleanReport()->itemCount()), cpu, wallMilliseconds);
    return 0;
}
