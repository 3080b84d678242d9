#pragma once

#include "app/ui/clean/CleanExport.h"
#include "app/ui/kit/services/UiServices.h"
#include "app/ui/kit/widgets/InlineMessage.h"

#include <QPointer>
#include <QScrollArea>

#include <optional>

class QAction;
class QVBoxLayout;

namespace vexo {
class AppModel;
}

namespace vexo::ui {

class CleanHeaderCard;
class CleanReportPanel;
class CleanTargetPicker;
class EmptyState;
class RunningCard;

// The workspace's Clean screen: the header with the run buttons, "What to
// clean", the messages (a failed export, a run that did not finish or was
// refused, locations that were not readable), the running card during a run,
// and the last report with its filters and export, or the invitation to
// preview. A cleanup is never started here: "Clean now" only asks the model,
// whose confirmation starts it. The screen carries "Preview" and "Clean now"
// for the workspace's toolbar as its actions. How a run ended is told to a
// screen reader by the window's CleanRunAnnouncer, wherever the person is.
class CleanView final : public QScrollArea {
    Q_OBJECT

public:
    CleanView(AppModel& model, const UiServices& services, QWidget* parent = nullptr);

    // True starts a preview; false asks for a cleanup (the confirmation, or
    // the model's "nothing is selected").
    void run(bool dryRun);
    // The save panel, then the exporter's bytes written whole to the chosen file.
    void exportReport(ExportKind kind);

    CleanHeaderCard* header() const { return header_; }
    CleanTargetPicker* picker() const { return picker_; }
    // Each null while it has nothing to say.
    InlineMessage* exportFailureMessage() const { return exportFailureMessage_; }
    InlineMessage* cleanErrorMessage() const { return cleanErrorMessage_; }
    InlineMessage* permissionMessage() const { return permissionMessage_; }
    RunningCard* runningCard() const { return running_; }
    CleanReportPanel* reportPanel() const { return report_; }
    EmptyState* emptyState() const { return empty_; }
    QAction* previewAction() const { return previewAction_; }
    QAction* cleanAction() const { return cleanAction_; }
    const std::optional<QString>& exportFailure() const { return exportFailure_; }

private:
    void setExportFailure(std::optional<QString> failure);
    // A new report, or only its mode or the freed total.
    void reportChanged(bool isNewReport);
    void updateReport();
    void updateRunning();
    void updateCleanError();
    void updatePermissionHint();
    // Shows `message` (or nothing) in its place, which is hidden while empty.
    void replaceMessage(QWidget* place, QPointer<InlineMessage>& current, InlineMessage* message);

    AppModel& model_;
    UiServices services_;
    std::optional<QString> exportFailure_;
    QWidget* page_;
    QVBoxLayout* column_ = nullptr;
    CleanHeaderCard* header_;
    CleanTargetPicker* picker_;
    QWidget* exportFailurePlace_;
    QWidget* cleanErrorPlace_;
    QWidget* permissionPlace_;
    QPointer<InlineMessage> exportFailureMessage_;
    QPointer<InlineMessage> cleanErrorMessage_;
    QPointer<InlineMessage> permissionMessage_;
    RunningCard* running_;
    CleanReportPanel* report_;
    EmptyState* empty_;
    QAction* previewAction_;
    QAction* cleanAction_;
    // The report, its mode or the freed total changed during the run.
    bool isReportStale_ = false;
};

} // namespace vexo::ui
