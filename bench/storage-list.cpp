// Times the Storage screen with a folder of N children (default 100,000): the
// report is published through the model (as Back does, so nothing is
// measured on disk) and the screen is timed until its first paint has
// finished; then the page is scrolled a screenful at a time through the
// list, each step timed until it is painted. Prints
//   entries=N first_paint_ms=M scroll_ms=S
// where S is the median scroll step; the slowest follows on standard error.
// Usage: storage-list [ENTRIES]

#include "ModelBench.h"

#include "app/model/AppModel.h"
#include "app/ui/kit/Theme.h"
#include "app/ui/storage/AnalyzeView.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Children as a home folder's might be: folders and files of spread sizes,
// some large, most with a date.
vexo::AnalyzeReport largeReport(int count)
{
    vexo::AnalyzeReport report;
    report.path = "/home/bench/Projects";
    report.scanStatus = vexo::AnalyzeScanState::complete();
    std::vector<vexo::AnalyzeEntry> entries;
    entries.reserve(static_cast<std::size_t>(count));
    std::int64_t total = 0;
    for (int i = 0; i < count; ++i) {
        vexo::AnalyzeEntry entry;
        entry.name = "item-" + std::to_string(i) + (i % 3 == 0 ? ".log" : "");
        entry.path = *report.path + "/" + *entry.name;
        entry.size = (static_cast<std::int64_t>(i) * 7919 % 100003) * 4096;
        entry.isDir = i % 3 != 0;
        entry.insight = *entry.size >= 100'000'000;
        entry.cleanable = i % 5 != 0;
        if (i % 4 != 0)
            entry.lastAccess = "16 Dec 2026 at 09:41";
        total += *entry.size;
        entries.push_back(std::move(entry));
    }
    report.entries = std::move(entries);
    report.totalSize = total;
    report.totalFiles = count;
    return report;
}

double milliseconds(const QElapsedTimer& timer) { return static_cast<double>(timer.nsecsElapsed()) / 1e6; }

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QApplication::setFont(vexo::ui::applicationFont());
    const int entryCount = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100000;

    QTemporaryDir home;
    vexo::AppModel model(benchEnvironment(home.path()));
    vexo::ui::AnalyzeView screen(model, vexo::ui::UiServices::system(true));
    screen.resize(1000, 760);
    screen.show();
    // The first paint loads fonts and glyphs; it is no part of the list.
    QElapsedTimer waiting;
    waiting.start();
    while (!(screen.windowHandle() && screen.windowHandle()->isExposed()) && waiting.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    screen.repaint();
    QCoreApplication::processEvents();

    const vexo::AnalyzeReport report = largeReport(entryCount);
    QElapsedTimer timer;
    timer.start();
    model.restoreAnalysis(QString::fromStdString(*report.path), report);
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    screen.repaint();
    const double firstPaint = milliseconds(timer);
    QCoreApplication::processEvents();

    QScrollBar* bar = screen.scrollArea()->verticalScrollBar();
    std::vector<double> steps;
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
        bar->setValue(target);
        screen.repaint();
        steps.push_back(milliseconds(scrolling));
        QCoreApplication::processEvents();
    }
    std::vector<double> sorted = steps;
    std::sort(sorted.begin(), sorted.end());
    std::printf("entries=%d first_paint_ms=%.1f scroll_ms=%.2f\n", entryCount, firstPaint, sorted[sorted.size() / 2]);
    std::fprintf(stderr, "slowest scroll step %.2f ms over %zu steps; page height %d px\n", sorted.back(),
        sorted.size(), bar->maximum() + page);
    return 0;
}
