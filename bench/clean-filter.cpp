// Times the Clean screen's search as the user types: a report of N items in
// 35 sections is shown as the screen shows it (the report panel: summary,
// filter bar, section cards whose rows are delegate-painted lists, in a
// scrolled page), then a query is typed into the filter field one character
// at a time. Each keystroke runs the screen's filter over the whole report,
// updates the count and the section cards' models, and is timed until the
// page is laid out again. Prints
//   items=N keystroke_ms=M
// where M is the median keystroke; the slowest follows on standard error.
// Usage: clean-filter [ITEMS]   (default 10000)

#include "app/platform/FileActionsService.h"
#include "app/ui/clean/CleanFilterBar.h"
#include "app/ui/clean/CleanReportPanel.h"
#include "app/ui/kit/Theme.h"
#include "ui/clean/ReportFixtures.h"
#include "doubles/RecordingFileActions.h"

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
    panel->setReport(report, true);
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

    std::vector<double> milliseconds;
    for (const std::string& search : keystrokes) {
        QElapsedTimer timer;
        timer.start();
        panel->filterBar()->searchField()->setText(QString::fromStdString(search));
        settle();
        milliseconds.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    std::vector<double> sorted = milliseconds;
    std::sort(sorted.begin(), sorted.end());
    std::printf("items=%d keystroke_ms=%.2f\n", itemCount, sorted[sorted.size() / 2]);
    std::fprintf(stderr, "slowest keystroke %.2f ms over %zu keystrokes\n", sorted.back(), sorted.size());
    return 0;
}
