// Times the Storage screen with a folder of N children (default 100,000).
// The engine is replaced by one that answers the analysis at once with N
// children, so the model builds the report and publishes it as after a real
// analysis; the time runs from the report's arrival on the GUI thread until
// the screen has been laid out and painted. Then the page is scrolled a
// screenful at a time, and in jumps through the list, each step timed until
// it is painted. Prints
//   entries=N first_paint_ms=M first_paint_cpu_ms=MC scroll_ms=S scroll_cpu_ms=SC yardstick_ms=Y
// where S is the median scroll step (the slowest follows on standard error),
// MC and SC the same in the thread's own processor time, which waiting for
// a processor does not advance, and Y how late a bare thread that sleeps in
// 10 ms steps woke at worst meanwhile: the machine's own lateness.
// Usage: storage-list [ENTRIES]

#include "LoopMeters.h"
#include "ModelBench.h"
#include "ScreenBench.h"

#include "app/model/AppModel.h"
#include "app/ui/kit/style/Theme.h"
#include "app/ui/storage/AnalyzeView.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The engine over the bench's home, except that an analysis returns `count`
// children as a home folder's might be: folders and files of spread sizes,
// some large, some protected, most with a date.
class SyntheticAnalysis final : public vexo::LocalEngineService {
public:
    SyntheticAnalysis(std::string home, int count)
        : LocalEngineService(std::move(home))
        , count_(count)
    {
    }

    vexo::EngineAnalysisResult analyzeFolder(
        const std::string& root, const vexo::EngineGuard&, std::int64_t, const std::string&) override
    {
        vexo::EngineAnalysisResult result;
        result.root = root;
        result.nodes.reserve(static_cast<std::size_t>(count_));
        const auto date = std::chrono::system_clock::now() - std::chrono::hours(30);
        for (int i = 0; i < count_; ++i) {
            vexo::EngineAnalysisNode node;
            node.name = "item-" + std::to_string(i) + (i % 3 == 0 ? ".log" : "");
            node.url = root + "/" + node.name;
            node.byteCount = (static_cast<std::int64_t>(i) * 7919 % 100003) * 4096;
            node.fileCount = i % 3 == 0 ? 1 : 12;
            node.isDirectory = i % 3 != 0;
            node.isProtected = i % 5 == 0;
            if (i % 4 != 0)
                node.modifiedAt = date;
            result.nodes.push_back(std::move(node));
        }
        return result;
    }

private:
    int count_;
};

double milliseconds(const QElapsedTimer& timer)
{
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char* argv[])
{
    useOffscreenUnlessSet();
    QApplication application(argc, argv);
    QApplication::setFont(vexo::ui::applicationFont());
    const int entryCount = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100000;

    QTemporaryDir home;
    vexo::AppEnvironment environment = benchEnvironment(home.path());
    environment.engine = std::make_shared<SyntheticAnalysis>(home.path().toStdString(), entryCount);
    vexo::AppModel model(std::move(environment));

    // Connected before the screen's own slot, so the clock starts as the
    // report arrives.
    QElapsedTimer sinceArrival;
    std::int64_t cpuAtArrival = 0;
    QObject::connect(&model, &vexo::AppModel::analyzeReportChanged, &application, [&] {
        sinceArrival.start();
        cpuAtArrival = benchmeter::threadCpuNanoseconds();
    });

    vexo::ui::AnalyzeView screen(model, vexo::ui::UiServices::system(true));
    screen.resize(1000, 760);
    showAndPaintOnce(screen);

    Yardstick yardstick;
    yardstick.start();
    screen.scan(home.path(), false);
    while (model.isAnalyzing())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    screen.repaint();
    const double firstPaint = milliseconds(sinceArrival);
    const double firstPaintCpu = benchmeter::milliseconds(benchmeter::threadCpuNanoseconds() - cpuAtArrival);
    QCoreApplication::processEvents();

    QScrollBar* bar = screen.scrollArea()->verticalScrollBar();
    std::vector<double> steps;
    std::vector<double> cpuSteps;
    // A screenful at a time from the top, then jumps through the list.
    const int page = std::max(1, bar->pageStep());
    std::vector<int> targets;
    for (int step = 1; step <= 30; ++step)
        targets.push_back(step * page);
    for (int step = 1; step <= 10; ++step)
        targets.push_back(static_cast<int>(static_cast<qint64>(bar->maximum()) * step / 10));
    for (const int target : targets) {
        QElapsedTimer scrolling;
        scrolling.start();
        const std::int64_t cpuStart = benchmeter::threadCpuNanoseconds();
        bar->setValue(target);
        screen.repaint();
        cpuSteps.push_back(benchmeter::milliseconds(benchmeter::threadCpuNanoseconds() - cpuStart));
        steps.push_back(milliseconds(scrolling));
        QCoreApplication::processEvents();
    }
    yardstick.stop();
    std::vector<double> sorted = steps;
    std::sort(sorted.begin(), sorted.end());
    std::sort(cpuSteps.begin(), cpuSteps.end());
    std::printf("entries=%d first_paint_ms=%.1f first_paint_cpu_ms=%.1f scroll_ms=%.2f scroll_cpu_ms=%.2f "
                "yardstick_ms=%.1f\n",
        entryCount, firstPaint, firstPaintCpu, sorted[sorted.size() / 2], cpuSteps[cpuSteps.size() / 2],
        yardstick.longestLatenessMilliseconds());
    std::fprintf(stderr, "slowest scroll step %.2f ms over %zu steps; page height %d px\n", sorted.back(),
        sorted.size(), bar->maximum() + page);
    return 0;
}
