// Times the Clean screen's search as the user types: a report of N items in
// 35 sections is shown as the screen shows it (the report panel: summary,
// filter bar, section cards whose rows are delegate-painted lists, in a
// scrolled page), then a query is typed into the filter field one character
// at a time. Each keystroke runs the screen's filter over the whole report,
// updates the count and the section cards' models, and is timed until the
// page is laid out again. Prints
//   items=N keystroke_ms=M slowest_ms=S keystroke_cpu_ms=C slowest_cpu_ms=SC yardstick_ms=Y
// where M and S are the median and the slowest keystroke in wall time, C and
// SC the same in the thread's own processor time (which waiting for a
// processor does not advance), and Y how late a bare thread that sleeps in
// 10 ms steps woke at worst meanwhile: the machine's own lateness.
// Usage: clean-filter [ITEMS]   (default 10000)

#include "LoopMeters.h"

#include "app/platform/FileActionsService.h"
#include "app/ui/clean/CleanFilterBar.h"
#include "app/ui/clean/CleanReportPanel.h"
#include "app/ui/kit/style/Theme.h"
#include "doubles/RecordingFileActions.h"
#include "ui/clean/ReportFixtures.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The search typed, then every layout it asks for done. Kept out of line, so
// a profiler can be told to count only keystrokes.
[[gnu::noinline]] void typeAndSettle(vexo::ui::CleanReportPanel& panel, const std::string& search)
{
    panel.filterBar()->searchField()->setText(QString::fromStdString(search));
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QApplication::processEvents();
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QApplication::setFont(vexo::ui::applicationFont());
    const int itemCount = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10000;
    constexpr int sectionCount = 35;

    const auto report = std::make_shared<const vexo::CleanReport>(vexo::uitest::largeReport(itemCount, sectionCount));
    vexo::RecordingFileActions fileActions;

    QScrollArea page;
    page.setWidgetResizable(true);
    page.resize(800, 700);
    auto* panel = new vexo::ui::CleanReportPanel(fileActions);
    page.setWidget(panel);
    panel->setReport(report, true, 0);
    page.show();
    QApplication::processEvents();

    const auto settle = [] {
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QApplication::processEvents();
    };
    settle();

    // Typing "cache-12", then deleting it again: every keystroke one pass.
    const std::string query = "cache-12";
    std::vector<std::string> keystrokes;
    for (std::size_t length = 1; length <= query.size(); ++length)
        keystrokes.push_back(query.substr(0, length));
    for (std::size_t length = query.size(); length-- > 0;)
        keystrokes.push_back(query.substr(0, length));

    Yardstick yardstick;
    yardstick.start();
    std::vector<double> milliseconds;
    std::vector<double> cpuMilliseconds;
    for (const std::string& search : keystrokes) {
        QElapsedTimer timer;
        timer.start();
        const std::int64_t cpuStart = benchmeter::threadCpuNanoseconds();
        typeAndSettle(*panel, search);
        cpuMilliseconds.push_back(benchmeter::milliseconds(benchmeter::threadCpuNanoseconds() - cpuStart));
        milliseconds.push_back(benchmeter::milliseconds(timer.nsecsElapsed()));
        std::fprintf(stderr, "%s %.2f\n", search.c_str(), milliseconds.back());
    }
    yardstick.stop();
    std::sort(milliseconds.begin(), milliseconds.end());
    std::sort(cpuMilliseconds.begin(), cpuMilliseconds.end());
    const auto median = [](const std::vector<double>& sorted) {
        const std::size_t middle = sorted.size() / 2;
        return sorted.size() % 2 == 1 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
    };
    std::printf("items=%d keystroke_ms=%.2f slowest_ms=%.2f keystroke_cpu_ms=%.2f slowest_cpu_ms=%.2f "
                "yardstick_ms=%.1f\n",
        itemCount, median(milliseconds), milliseconds.back(), median(cpuMilliseconds), cpuMilliseconds.back(),
        yardstick.longestLatenessMilliseconds());
    return 0;
}
