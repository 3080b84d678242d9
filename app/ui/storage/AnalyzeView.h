#pragma once

#include "app/ui/kit/services/UiServices.h"
#include "core/report/AnalyzeReport.h"

#include <QString>
#include <QWidget>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QAction;
class QScrollArea;
class QVBoxLayout;

namespace vexo {
class AppModel;
}

namespace vexo::ui {

class AnalyzeEntriesCard;
class EmptyState;
class InlineMessage;
class LargeFilesCard;
class RunningCard;
class StorageControls;
class StorageTotals;

// The Storage screen: a folder's direct children measured by the model, with
// the totals, the children largest first and the large files. Entering a
// child folder remembers the folder and report it was entered from, so Back
// shows them again without measuring. The screen shows whatever report the
// model publishes (the model drops a late result for an older request).
class AnalyzeView final : public QWidget {
    Q_OBJECT

public:
    AnalyzeView(AppModel& model, const UiServices& services, QWidget* parent = nullptr);

    // Measures a folder ("~" expanded); the history is cleared unless kept,
    // the file filter always.
    void scan(const QString& path, bool keepingHistory);
    // Measures a child folder after remembering the current folder and report;
    // nothing while an analysis runs or without a report.
    void enterFolder(const QString& childPath);
    // Shows the folder and report entered from again; nothing while an
    // analysis runs or at the top.
    void goBack();
    // The folder panel; its choice is scanned.
    void chooseFolder();

    // The private state, for tests.
    const QString& path() const { return path_; }
    QString fileSearch() const;
    std::size_t historyDepth() const { return history_.size(); }

    StorageControls* controls() const { return controls_; }
    QAction* toolbarScanAction() const { return toolbarScan_; }
    StorageTotals* totals() const { return totals_; }
    AnalyzeEntriesCard* entriesCard() const { return entries_; }
    LargeFilesCard* largeFilesCard() const { return largeFiles_; }
    EmptyState* emptyState() const { return empty_; }
    RunningCard* runningCard() const { return running_; }
    // Null while there is nothing to say.
    InlineMessage* errorMessage() const { return error_; }
    InlineMessage* scanWarningMessage() const { return warning_; }
    QScrollArea* scrollArea() const { return scroll_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct Visited {
        QString folder;
        std::shared_ptr<const AnalyzeReport> report;
    };

    void showReport();
    void showError();
    void updateStates();
    void setPath(const QString& path);

    AppModel& model_;
    UiServices services_;
    QString path_;
    std::vector<Visited> history_;
    // The model's report as shown (not owned), handed to the lists.
    std::shared_ptr<const AnalyzeReport> report_;

    QScrollArea* scroll_;
    QVBoxLayout* column_;
    QAction* toolbarScan_;
    StorageControls* controls_;
    InlineMessage* error_ = nullptr;
    RunningCard* running_;
    InlineMessage* warning_ = nullptr;
    StorageTotals* totals_;
    AnalyzeEntriesCard* entries_;
    LargeFilesCard* largeFiles_;
    EmptyState* empty_;
};

} // namespace vexo::ui
