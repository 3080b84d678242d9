/*
 * Ties the model to the right-hand column, which shows a placeholder or the cards of the chosen
 * application. User actions go from the cards to the model, and the model's change signals lead
 * back to the show functions, which read its current state afresh. Header, notice and report exist
 * only while there is something to show and are placed relative to the cards that stay. The shown…
 * members remember what was last drawn, so a repeated signal does not rebuild a card. The order of
 * the connections matters at the end of a run.
 */
#include "app/ui/apps/RemovalDetailColumn.h"

#include "app/model/AppModel.h"
#include "app/model/Texts.h"
#include "app/ui/apps/ApplicationHeaderCard.h"
#include "app/ui/apps/LeftoversCard.h"
#include "app/ui/apps/RemovalActionBar.h"
#include "app/ui/apps/RemovalReportRules.h"
#include "app/ui/apps/UninstallReportView.h"
#include "app/ui/kit/access/Announcer.h"
#include "app/ui/kit/access/ReadingOrder.h"
#include "app/ui/kit/services/StopRun.h"
#include "app/ui/kit/widgets/EmptyState.h"
#include "app/ui/kit/widgets/InlineMessage.h"

#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <utility>

namespace vexo::ui::apps {
namespace {

constexpr int spacing = 16;
constexpr int inset = 16;

} // namespace

RemovalDetailColumn::RemovalDetailColumn(AppModel& model, const UiServices& services, QWidget* parent)
    : QWidget(parent)
    , model_(model)
    , pages_(new QStackedLayout(this))
    , emptyState_(new EmptyState(QStringLiteral("Choose an application"),
          QStringLiteral("Pick something from the list to see the data it left behind, then decide what goes."),
          QStringLiteral("app.dashed")))
    , scroll_(new QScrollArea(this))
    , column_(new QVBoxLayout)
    , leftovers_(new LeftoversCard(services))
    , actionBar_(new RemovalActionBar(services))
    , announcer_(new Announcer(this))
{
    setObjectName(QStringLiteral("applications.detailColumn"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("applications.detailContent"));
    content->setAutoFillBackground(false);
    column_->setContentsMargins(inset, inset, inset, inset);
    column_->setSpacing(spacing);
    column_->addWidget(leftovers_);
    column_->addWidget(actionBar_);
    column_->addStretch(1);
    content->setLayout(column_);

    scroll_->setObjectName(QStringLiteral("applications.detailScroll"));
    scroll_->setFrameShape(QFrame::NoFrame);
    // The content follows the width of the viewport, so long texts wrap inside the cards; with the
    // horizontal bar off, a wider content could not be scrolled to.
    scroll_->setWidgetResizable(true);
    // The page scrolls to whatever inside it has the focus; it is no Tab stop of its own.
    scroll_->setFocusPolicy(Qt::NoFocus);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setWidget(content);
    scroll_->viewport()->setAutoFillBackground(false);

    // The placeholder sits in the middle of the column.
    emptyState_->setObjectName(QStringLiteral("applications.emptyState"));
    auto* emptyPage = new QWidget(this);
    auto* emptyLayout = new QVBoxLayout(emptyPage);
    emptyLayout->addStretch(1);
    emptyLayout->addWidget(emptyState_);
    emptyLayout->addStretch(1);
    pages_->addWidget(emptyPage);
    pages_->addWidget(scroll_);

    connect(leftovers_, &LeftoversCard::selectAllClicked, this, [this] { model_.setAllLeftovers(true); });
    connect(leftovers_, &LeftoversCard::clearClicked, this, [this] {
        // The selection is changed first and the preview refreshed after it, since the action bar
        // redraws its totals when the preview changes.
        model_.setSelectedUninstallCandidateIDs({});
        model_.refreshUninstallPreview();
    });
    connect(leftovers_, &LeftoversCard::includeApplicationBundleToggled, this, [this](bool include) {
        model_.setIncludeApplicationBundle(include);
        model_.refreshUninstallPreview();
    });
    connect(leftovers_, &LeftoversCard::leftoverToggled, this,
        [this](const std::string& candidateID) { model_.toggleLeftover(candidateID); });
    // The model runs the removal and publishes its progress; nothing here waits.
    connect(actionBar_, &RemovalActionBar::moveClicked, this, [this] { model_.performUninstall(); });
    connect(actionBar_, &RemovalActionBar::stopClicked, this, [this] { stopCurrentRun(model_); });

    connect(&model_, &AppModel::uninstallAppChanged, this, &RemovalDetailColumn::showApplication);
    connect(&model_, &AppModel::uninstallNoticeChanged, this, &RemovalDetailColumn::showNotice);
    connect(&model_, &AppModel::uninstallReportChanged, this, &RemovalDetailColumn::showReport);
    // One function serves all five signals, because present() wants the complete state. Repeated
    // calls are cheap: the rows are rebuilt only when the candidates differ.
    for (auto changed : { &AppModel::isLoadingUninstallCandidatesChanged, &AppModel::uninstallCandidatesChanged,
             &AppModel::selectedUninstallCandidateIDsChanged, &AppModel::includeApplicationBundleChanged,
             &AppModel::isUninstallAppRemovedChanged })
        connect(&model_, changed, this, &RemovalDetailColumn::showLeftovers);
    for (auto changed :
        { &AppModel::uninstallPreviewChanged, &AppModel::isRunningChanged, &AppModel::runningTitleChanged })
        connect(&model_, changed, this, &RemovalDetailColumn::showActionBar);
    // Remembers that a report arrived during a run, for announceRemovalEnd() to use when the run
    // ends. A report set while nothing runs, or one being cleared, turns the flag off, so it is
    // not read out later.
    connect(&model_, &AppModel::uninstallReportChanged, this,
        [this] { hasNewReport_ = model_.isRunning() && model_.uninstallReport().has_value(); });
    // After the action bar, which hands the focus to the list as the run
    // ends: a screen reader speaks what comes last.
    connect(&model_, &AppModel::isRunningChanged, this, &RemovalDetailColumn::announceRemovalEnd);
    // The signals tell of changes only, so the state the model already has is drawn once here.
    showApplication();
}

bool RemovalDetailColumn::showsChoice() const
{
    return pages_->currentWidget() == scroll_;
}

void RemovalDetailColumn::showApplication()
{
    const std::optional<InstalledApp>& app = model_.uninstallApp();
    // The indexes follow the order of addWidget in the constructor: 0 is the placeholder, 1 the
    // scrolling cards.
    pages_->setCurrentIndex(app ? 1 : 0);
    if (app != shownApp_) {
        shownApp_ = app;
        // Deleting a widget also takes it out of its layout. The pointer is cleared at once
        // because showNotice() uses it to decide where the notice goes.
        delete header_;
        header_ = nullptr;
        if (app) {
            header_ = new ApplicationHeaderCard(*app, model_.appIcons());
            // The lambda holds its own copy of the application, as app is a local reference that
            // is gone by the time of a click. The copy hides the signal of the same name, hence
            // this->closed.
            connect(header_, &ApplicationHeaderCard::closeClicked, this, [this, closed = *app] {
                // Before the header (which has the focus) goes: the focus
                // moves once, to the list, not through whatever follows.
                emit this->closed(closed);
                model_.clearUninstallSelection();
            });
            // Position 0 puts the new header above a notice or report still standing from before.
            column_->insertWidget(0, header_);
        }
        // The report card names the chosen application.
        shownReport_.reset();
    }
    showNotice();
    showReport();
    showLeftovers();
    showActionBar();
    orderChildrenAsSeen(*this);
}

void RemovalDetailColumn::showNotice()
{
    const std::optional<QString>& notice = model_.uninstallNotice();
    if (notice == shownNotice_)
        return;
    shownNotice_ = notice;
    delete notice_;
    notice_ = nullptr;
    if (notice) {
        notice_ = new InlineMessage(InlineMessage::Kind::warning, QStringLiteral("Please note"), *notice);
        notice_->setObjectName(QStringLiteral("applications.notice"));
        // With a header at 0 the notice goes to 1; without one it goes to 0, and a header inserted
        // later pushes it down.
        column_->insertWidget(header_ != nullptr ? column_->indexOf(header_) + 1 : 0, notice_);
        // Read where it is seen, not last as it was made.
        orderChildrenAsSeen(*this);
    }
}

// The model publishes a removal's report only while its application is the
// chosen one, so the card always belongs to the application above it.
void RemovalDetailColumn::showReport()
{
    const std::optional<EngineCleanReport>& report = model_.uninstallReport();
    // Equal reports are not enough to stop here. After showApplication() has reset shownReport_, a
    // model without a report compares equal while the old card still stands; the second test sees
    // the card and lets it be deleted. A report that is present differs from the reset value, so
    // its card is made again with the new name.
    if (report == shownReport_ && (report_ != nullptr) == report.has_value())
        return;
    shownReport_ = report;
    delete report_;
    report_ = nullptr;
    const std::optional<InstalledApp>& app = model_.uninstallApp();
    if (report && app) {
        report_ = new UninstallReportView(QString::fromStdString(app->name), *report);
        // Placed directly before the leftovers, so it comes below the header and the notice
        // whether or not they are there.
        column_->insertWidget(column_->indexOf(leftovers_), report_);
        orderChildrenAsSeen(*this);
    }
}

void RemovalDetailColumn::announceRemovalEnd()
{
    // The order of the two tests matters: while a run is going the flag is left alone, and once it
    // has ended exchange() reads and clears it, so a report is announced once. A run that brought
    // no report ends in silence.
    if (model_.isRunning() || !std::exchange(hasNewReport_, false))
        return;
    if (const std::optional<EngineCleanReport>& report = model_.uninstallReport())
        announcer_->announce(translated(reportTitleKey(*report)), reportAnnouncementDetails(*report));
}

void RemovalDetailColumn::showLeftovers()
{
    // Called for ticks as well, so a click on a row comes back here through the model; present()
    // sets the boxes with signals blocked, which ends the circle.
    leftovers_->present(model_.isLoadingUninstallCandidates(), model_.uninstallCandidates(),
        model_.selectedUninstallCandidateIDs(), model_.includeApplicationBundle(),
        model_.canIncludeApplicationBundle());
    // The list stays to read; its ticks are no choice any more once the
    // application is in the Trash.
    leftovers_->setEnabled(!model_.isUninstallAppRemoved());
}

void RemovalDetailColumn::showActionBar()
{
    const UninstallSelectionSummary summary = model_.uninstallSelectionSummary();
    const std::optional<InstalledApp>& app = model_.uninstallApp();
    // The name is empty without an application, but then the placeholder page covers the bar.
    actionBar_->present(
        app ? app->name : std::string(), summary.items, summary.bytes, model_.isRunning(), model_.runningTitle());
}

} // namespace vexo::ui::apps
