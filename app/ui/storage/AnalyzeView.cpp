#include "app/ui/storage/AnalyzeView.h"

#include "app/model/AppModel.h"
#include "app/model/Texts.h"
#include "app/ui/kit/access/FocusReturn.h"
#include "app/ui/kit/symbols/Symbols.h"
#include "app/ui/kit/widgets/EmptyState.h"
#include "app/ui/kit/widgets/InlineMessage.h"
#include "app/ui/kit/widgets/ProminentButton.h"
#include "app/ui/kit/widgets/RunningCard.h"
#include "app/ui/storage/AnalyzeEntriesCard.h"
#include "app/ui/storage/LargeFilesCard.h"
#include "app/ui/storage/StorageControls.h"
#include "app/ui/storage/StorageRules.h"
#include "app/ui/storage/StorageTotals.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace vexo::ui {
namespace {

constexpr int columnSpacing = 16;
constexpr int columnPadding = 20;
constexpr int columnMaximumWidth = 1000;

} // namespace

AnalyzeView::AnalyzeView(AppModel& model, const UiServices& services, QWidget* parent)
    : QWidget(parent)
    , model_(model)
    , services_(services)
    , scroll_(new QScrollArea(this))
    , column_(new QVBoxLayout)
    , toolbarScan_(new QAction(symbolIcon(QStringLiteral("magnifyingglass")), translated("Scan"), this))
    , controls_(new StorageControls(storage::quickFolders(model.home())))
    , running_(new RunningCard(model, services))
    , totals_(new StorageTotals)
    , entries_(new AnalyzeEntriesCard(model.fileActions()))
    , largeFiles_(new LargeFilesCard)
    , empty_(new EmptyState(QStringLiteral("Scan a folder to see what fills your disk"),
          QStringLiteral("The analyzer walks the folder and reports the largest items. Nothing is deleted from this "
                         "screen."),
          QStringLiteral("externaldrive.badge.questionmark"),
          EmptyState::Action { QStringLiteral("Scan home folder"), [this] { scan(model_.home(), false); } }))
{
    setObjectName(QStringLiteral("storage"));
    toolbarScan_->setObjectName(QStringLiteral("storage.toolbarScan"));
    addAction(toolbarScan_);
    connect(toolbarScan_, &QAction::triggered, this, [this] { scan(path_, false); });
    // An analysis is no run: a Stop here would stop an unrelated cleanup.
    running_->stopButton()->hide();
    empty_->setObjectName(QStringLiteral("storage.emptyState"));
    empty_->actionButton()->setObjectName(QStringLiteral("storage.scanHome"));
    // Gone once its scan has a report: Scan takes the focus when it is over.
    returnFocusWhenUsable(controls_->scanButton());
    returnFocusWhenUsable(empty_->actionButton(), controls_->scanButton());

    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("storage.page"));
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(columnPadding, columnPadding, columnPadding, columnPadding);
    auto* column = new QWidget(page);
    column->setMaximumWidth(columnMaximumWidth);
    column->setLayout(column_);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(columnSpacing);
    for (QWidget* part : std::initializer_list<QWidget*> { controls_, running_, totals_, entries_, largeFiles_, empty_ })
        column_->addWidget(part);
    // No horizontal alignment: the column takes the page's width up to its
    // maximum and stays at the leading edge.
    pageLayout->addWidget(column);
    pageLayout->addStretch(1);

    scroll_->setObjectName(QStringLiteral("storage.scroll"));
    scroll_->setWidgetResizable(true);
    // The page scrolls to whatever inside it has the focus; it is no Tab stop of its own.
    scroll_->setFocusPolicy(Qt::NoFocus);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setWidget(page);
    page->setAutoFillBackground(false);
    scroll_->viewport()->setAutoFillBackground(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll_);

    connect(controls_, &StorageControls::fieldEdited, this, [this](const QString& text) {
        path_ = text;
        updateStates();
    });
    connect(controls_, &StorageControls::scanRequested, this, [this](const QString& path) { scan(path, false); });
    connect(controls_, &StorageControls::backRequested, this, &AnalyzeView::goBack);
    connect(controls_, &StorageControls::chooseRequested, this, &AnalyzeView::chooseFolder);
    connect(entries_, &AnalyzeEntriesCard::enterRequested, this,
        [this](const std::optional<QString>& child) { enterFolder(child.value_or(path_)); });

    connect(&model_, &AppModel::analyzeReportChanged, this, &AnalyzeView::showReport);
    connect(&model_, &AppModel::analyzeErrorChanged, this, &AnalyzeView::showError);
    connect(&model_, &AppModel::isAnalyzingChanged, this, &AnalyzeView::updateStates);
    connect(&model_, &AppModel::isRunningChanged, this, &AnalyzeView::updateStates);
    connect(&model_, &AppModel::analyzePathChanged, this, [this] { controls_->setAnalyzePath(model_.analyzePath()); });
    controls_->setAnalyzePath(model_.analyzePath());
    showError();
    showReport();
}

QString AnalyzeView::fileSearch() const { return largeFiles_->filterText(); }

void AnalyzeView::scan(const QString& path, bool keepingHistory)
{
    if (!keepingHistory)
        history_.clear();
    setPath(storage::expandedFolder(path, model_.home()));
    largeFiles_->clearFilter();
    // The model ignores an empty path and drops a result that a later request
    // has overtaken.
    model_.analyze(path_);
    updateStates();
}

void AnalyzeView::enterFolder(const QString& childPath)
{
    if (model_.isAnalyzing() || !report_)
        return;
    // A copy: the shown report is the model's own and goes when it publishes another.
    history_.push_back({ storage::currentFolder(*report_, model_.analyzePath(), path_),
        std::make_shared<const AnalyzeReport>(*report_) });
    scan(childPath, true);
}

void AnalyzeView::goBack()
{
    if (model_.isAnalyzing() || history_.empty())
        return;
    const Visited visited = history_.back();
    history_.pop_back();
    // The folder left is an entry of the one gone back to: the keyboard's row
    // lands on it, as a file manager's Back does, not on the first entry.
    if (report_)
        entries_->returnTo(storage::currentFolder(*report_, model_.analyzePath(), path_));
    // Back hides at the top: the focus moves to the list first, so it does
    // not pass through the controls after Back; the list then puts its row
    // on the folder left as the report comes.
    const bool isOnBack = controls_->backButton()->hasFocus();
    if (isOnBack && entries_->isVisible())
        entries_->focusList();
    setPath(visited.folder);
    largeFiles_->clearFilter();
    model_.restoreAnalysis(visited.folder, *visited.report);
    updateStates();
    if (isOnBack && !entries_->isVisible())
        controls_->field()->setFocus(Qt::OtherFocusReason);
}

void AnalyzeView::chooseFolder()
{
    FileDialogs::FolderRequest request { translated("Folder to scan"), storage::expandedFolder(path_, model_.home()) };
    request.acceptLabel = translated("Scan");
    request.canCreateFolders = false;
    services_.fileDialogs().chooseFolder(this, request, [this](const QString& chosen) { scan(chosen, false); });
}

void AnalyzeView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (path_.isEmpty())
        setPath(model_.analyzePath().value_or(model_.home()));
}

void AnalyzeView::setPath(const QString& path)
{
    path_ = path;
    controls_->setFieldText(path_);
    updateStates();
}

void AnalyzeView::showReport()
{
    const std::optional<AnalyzeReport>& report = model_.analyzeReport();
    // Shown without copying: the model keeps the report until it publishes the
    // next one, and this runs as it does (owner-less, so nothing is freed here).
    report_ = report ? std::shared_ptr<const AnalyzeReport>(std::shared_ptr<void>(), &*report) : nullptr;

    delete warning_;
    warning_ = nullptr;
    if (report_) {
        if (const std::optional<storage::ScanWarning> warning = storage::scanWarning(*report_)) {
            warning_ = new InlineMessage(warning->kind, warning->title, warning->message);
            warning_->setObjectName(QStringLiteral("storage.scanWarning"));
            column_->insertWidget(column_->indexOf(totals_), warning_);
        }
        totals_->setReport(*report_);
    }
    entries_->setReport(report_);
    largeFiles_->setReport(report_);
    updateStates();
}

void AnalyzeView::showError()
{
    delete error_;
    error_ = nullptr;
    if (const std::optional<QString>& text = model_.analyzeError()) {
        error_ = new InlineMessage(InlineMessage::Kind::error, QStringLiteral("The scan could not be completed"), *text,
            InlineMessage::Action { QStringLiteral("Show output"), [this] { model_.setConsoleVisible(true); } });
        error_->setObjectName(QStringLiteral("storage.error"));
        error_->actionButton()->setObjectName(QStringLiteral("storage.showOutput"));
        column_->insertWidget(column_->indexOf(controls_) + 1, error_);
    }
}

void AnalyzeView::updateStates()
{
    const bool isAnalyzing = model_.isAnalyzing();
    const bool hasReport = report_ != nullptr;
    controls_->setAnalyzing(isAnalyzing);
    controls_->setBackShown(!history_.empty());
    toolbarScan_->setEnabled(storage::canScanFromToolbar(isAnalyzing, model_.isRunning(), path_));
    running_->setVisible(isAnalyzing);
    totals_->setVisible(hasReport);
    entries_->setVisible(hasReport && report_->entries && !report_->entries->empty());
    // The one-level analysis lists no single files; a report that carries a
    // list (one restored from elsewhere) shows it.
    largeFiles_->setVisible(hasReport && report_->largeFiles.has_value());
    empty_->setVisible(!hasReport && !isAnalyzing);
}

} // namespace vexo::ui
