/*
 * Builds the Clean screen as one scrolling column and keeps it in step with the model. The
 * header's callback, the empty state's button and the two toolbar actions all go through run,
 * which hands the work to the model; results come back through the model's signals. Report changes
 * that arrive during a run only set isReportStale_, and the end of the run brings them in
 * together, while a run error is shown at once. Messages come and go through replaceMessage in
 * fixed places, so their order on the page stays the same.
 */
#include "app/ui/clean/CleanView.h"

#include "app/model/AppModel.h"
#include "app/model/Texts.h"
#include "app/model/TimePoints.h"
#include "app/ui/clean/CleanHeaderCard.h"
#include "app/ui/clean/CleanReportPanel.h"
#include "app/ui/clean/CleanSectionsList.h"
#include "app/ui/clean/CleanRules.h"
#include "app/ui/clean/CleanTargetPicker.h"
#include "app/ui/kit/access/FocusReturn.h"
#include "app/ui/kit/symbols/Symbols.h"
#include "app/ui/kit/widgets/EmptyState.h"
#include "app/ui/kit/widgets/FullDiskAccessExplanation.h"
#include "app/ui/kit/widgets/InlineMessage.h"
#include "app/ui/kit/widgets/ProminentButton.h"
#include "app/ui/kit/widgets/RunningCard.h"

#include <QAction>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace vexo::ui {
namespace {

constexpr int spacing = 16;
constexpr int inset = 20;
constexpr int maximumColumnWidth = 1000;

// A hidden container that keeps one message's spot in the column. While hidden it takes no room
// and adds no spacing, so an absent message leaves no gap.
QWidget* makePlace(QWidget* parent)
{
    auto* place = new QWidget(parent);
    auto* layout = new QVBoxLayout(place);
    layout->setContentsMargins(0, 0, 0, 0);
    place->hide();
    return place;
}

} // namespace

// page_ is declared ahead of the widgets that take it as their parent, and members are initialised
// in the order of declaration, so that order in the header has to stay.
CleanView::CleanView(AppModel& model, const UiServices& services, QWidget* parent)
    : QScrollArea(parent)
    , model_(model)
    , services_(services)
    , page_(new QWidget)
    , header_(new CleanHeaderCard(model, [this](bool dryRun) { run(dryRun); }, page_))
    , picker_(new CleanTargetPicker(model, page_))
    , exportFailurePlace_(makePlace(page_))
    , cleanErrorPlace_(makePlace(page_))
    , permissionPlace_(makePlace(page_))
    , running_(new RunningCard(model, services, page_))
    , report_(new CleanReportPanel(model.fileActions(), page_))
    , empty_(new EmptyState(QStringLiteral("Nothing has been scanned yet"),
          QStringLiteral("Start with a preview. It lists everything the cleaner would remove and changes nothing on your "
                         "Mac."),
          QStringLiteral("sparkles"),
          EmptyState::Action { QStringLiteral("Preview cleanup"), [this] { run(true); } }, page_))
    , previewAction_(new QAction(symbolIcon(QStringLiteral("eye")), translated("Preview"), this))
    , cleanAction_(new QAction(symbolIcon(QStringLiteral("sparkles")), translated("Clean now"), this))
{
    setObjectName(QStringLiteral("clean"));
    setWidgetResizable(true);
    picker_->setMotion(services.clock(), services.reducesMotion());
    report_->sectionsList()->setMotion(services.clock(), services.reducesMotion());
    setFrameShape(QFrame::NoFrame);
    // The page scrolls to whatever inside it has the focus; it is no Tab stop of its own.
    setFocusPolicy(Qt::NoFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    empty_->setObjectName(QStringLiteral("clean.empty"));
    empty_->actionButton()->setObjectName(QStringLiteral("clean.emptyPreview"));
    // Gone once the preview it starts has a report: the header's "Preview
    // cleanup" takes the focus when the run is over.
    returnFocusWhenUsable(empty_->actionButton(), header_->previewButton());

    // The column keeps to the leading side once the screen is wider than it.
    auto* column = new QWidget(page_);
    column->setMaximumWidth(maximumColumnWidth);
    column_ = new QVBoxLayout(column);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(spacing);
    for (QWidget* element : { static_cast<QWidget*>(header_), static_cast<QWidget*>(picker_), exportFailurePlace_,
             cleanErrorPlace_, permissionPlace_, static_cast<QWidget*>(running_), static_cast<QWidget*>(report_),
             static_cast<QWidget*>(empty_) })
        column_->addWidget(element);
    column_->addStretch(1);

    auto* row = new QHBoxLayout(page_);
    row->setContentsMargins(inset, inset, inset, inset);
    // The column has the only stretch factor, so it takes the width first, up to its limit, and
    // the spacer gets what is left. A page 1400 wide leaves 1360 inside the insets: 1000 for the
    // column and 360 for the spacer.
    row->addWidget(column, 1);
    row->addStretch(0);
    page_->setObjectName(QStringLiteral("clean.page"));
    page_->setAutoFillBackground(false);
    // Set after the page has its layout, as QScrollArea needs; the scroll area owns the page from
    // here on.
    setWidget(page_);
    viewport()->setAutoFillBackground(false);

    previewAction_->setObjectName(QStringLiteral("clean.toolbarPreview"));
    previewAction_->setToolTip(translated("List what would be removed, without removing anything"));
    cleanAction_->setObjectName(QStringLiteral("clean.toolbarClean"));
    cleanAction_->setToolTip(translated("Remove the caches, logs and leftovers that were found"));
    // Through lambdas because triggered carries a checked flag: connected straight to run, a plain
    // action would pass false, and "Preview" would ask for a cleanup.
    connect(previewAction_, &QAction::triggered, this, [this] { run(true); });
    connect(cleanAction_, &QAction::triggered, this, [this] { run(false); });
    addActions({ previewAction_, cleanAction_ });

    connect(report_, &CleanReportPanel::exportRequested, this, &CleanView::exportReport);
    connect(report_, &CleanReportPanel::itemListRequested, this,
        [this](const QString& path) { model_.fileActions().reveal(path); });
    // A run's end sets the report, its mode and the freed total one after
    // another while the run still goes: the screen shows them once, when the
    // run is over, rather than a report with the last one's mode and total.
    connect(&model_, &AppModel::cleanReportChanged, this, [this] { reportChanged(true); });
    connect(&model_, &AppModel::lastCleanWasDryRunChanged, this, [this] { reportChanged(false); });
    connect(&model_, &AppModel::totalFreedBytesChanged, this, [this] { reportChanged(false); });
    connect(&model_, &AppModel::isRunningChanged, this, &CleanView::updateRunning);
    connect(&model_, &AppModel::cleanErrorChanged, this, &CleanView::updateCleanError);

    // Called directly rather than through reportChanged, so the screen starts from what the model
    // holds even if a run is going. It sets the permission message and the visible cards too.
    updateReport();
    updateCleanError();
}

void CleanView::run(bool dryRun)
{
    if (dryRun) {
        // The run is followed through the model: the running card, then its report.
        model_.startClean(CleanRunKind::preview);
        return;
    }
    model_.requestClean();
}

// The callback holds its own share of the report, so a run that ends while the dialog is open
// cannot change what is written. The time given to exportBytes is read only once a path comes
// back.
void CleanView::exportReport(ExportKind kind)
{
    // The report as it was when the button was pressed.
    std::shared_ptr<const CleanReport> report = report_->report();
    if (!report)
        return;
    services_.fileDialogs().chooseSaveLocation(this, exportSaveRequest(kind, model_.home()),
        [this, report = std::move(report), kind](const QString& path) {
            // No file was chosen: an earlier failure message stays as it was.
            if (path.isEmpty())
                return;
            const std::optional<std::string> bytes
                = exportBytes(*report, kind, AppModel::appVersion().toStdString(), toTimePoint(model_.now()));
            if (std::optional<QString> failure = writeExport(bytes, path)) {
                setExportFailure(std::move(failure));
                return;
            }
            setExportFailure(std::nullopt);
            model_.append(LogLine::Kind::success, exportSuccessLine(path));
        });
}

void CleanView::setExportFailure(std::optional<QString> failure)
{
    exportFailure_ = std::move(failure);
    replaceMessage(exportFailurePlace_, exportFailureMessage_,
        exportFailure_ ? new InlineMessage(InlineMessage::Kind::error, QStringLiteral("Export failed"), *exportFailure_)
                       : nullptr);
    if (exportFailureMessage_)
        exportFailureMessage_->setObjectName(QStringLiteral("clean.exportFailed"));
}

// During a run a signal only leaves a mark. When the report, its mode and the total all change
// before isRunning turns false, three calls set the same flag, and updateRunning then does a
// single updateReport.
void CleanView::reportChanged(bool isNewReport)
{
    if (model_.isRunning()) {
        isReportStale_ = true;
        return;
    }
    if (isNewReport) {
        updateReport();
        return;
    }
    report_->setLastCleanWasDryRun(model_.lastCleanWasDryRun());
    report_->setTotalFreedBytes(model_.totalFreedBytes());
}

// Clears the flag before calling updateRunning, which calls back here while the flag is set and no
// run is going; cleared later, the two would call each other without end. When the model has no
// report, the panel keeps its old one and updateRunning hides it.
void CleanView::updateReport()
{
    isReportStale_ = false;
    const std::optional<CleanReport>& report = model_.cleanReport();
    if (report) {
        // The panel gets a shared, constant copy, so neither it nor a pending export depends on
        // later changes in the model.
        report_->setReport(
            std::make_shared<const CleanReport>(*report), model_.lastCleanWasDryRun(), model_.totalFreedBytes());
    }
    updatePermissionHint();
    updateRunning();
}

// An earlier report stays on the page during the next run, below the running card. Without a
// report, a run shows the running card in place of the empty state.
void CleanView::updateRunning()
{
    const bool isRunning = model_.isRunning();
    if (!isRunning && isReportStale_) {
        updateReport();
        return;
    }
    const bool hasReport = model_.cleanReport().has_value();
    running_->setVisible(isRunning);
    report_->setVisible(hasReport);
    empty_->setVisible(!hasReport && !isRunning);
    // "Clean now" first: the focus on "Preview" then skips it, rather than
    // resting on it a moment and telling a screen reader of both.
    cleanAction_->setEnabled(!isRunning);
    previewAction_->setEnabled(!isRunning);
}

void CleanView::updateCleanError()
{
    const std::optional<QString>& error = model_.cleanError();
    InlineMessage* message = nullptr;
    if (error) {
        message = new InlineMessage(InlineMessage::Kind::error, cleanErrorTitle(*error), *error,
            InlineMessage::Action { QStringLiteral("Show output"), [this] { model_.setConsoleVisible(true); } });
        message->setObjectName(QStringLiteral("clean.runFailed"));
        message->actionButton()->setObjectName(QStringLiteral("clean.showOutput"));
    }
    replaceMessage(cleanErrorPlace_, cleanErrorMessage_, message);
}

// Called from updateReport alone, so the hint changes together with the report. A report without a
// hint takes the previous message away.
void CleanView::updatePermissionHint()
{
    const std::optional<CleanReport>& report = model_.cleanReport();
    InlineMessage* message = nullptr;
    if (report && report->permissionHint) {
        // This system has no settings pane for the access: the button explains instead.
        message = new InlineMessage(InlineMessage::Kind::warning, QStringLiteral("Some locations were not readable"),
            QString::fromStdString(*report->permissionHint),
            InlineMessage::Action {
                translated("Open Settings"), [this] { showFullDiskAccessExplanation(model_, this); } });
        message->setObjectName(QStringLiteral("clean.notReadable"));
        message->actionButton()->setObjectName(QStringLiteral("clean.openSettings"));
    }
    replaceMessage(permissionPlace_, permissionMessage_, message);
}

// The message arrives without a parent and belongs to its place from here on. Setting a parent
// hides a widget, so show has to come after it. The pointer moves to the new message at once,
// while the old one waits for the event loop to delete it.
void CleanView::replaceMessage(QWidget* place, QPointer<InlineMessage>& current, InlineMessage* message)
{
    if (current) {
        // Deleted later: its own button may be what got here.
        place->layout()->removeWidget(current);
        current->hide();
        current->deleteLater();
    }
    current = message;
    if (message) {
        message->setParent(place);
        place->layout()->addWidget(message);
        message->show();
    }
    place->setVisible(message != nullptr);
}

} // namespace vexo::ui
