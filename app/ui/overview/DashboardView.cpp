/*
 * Connects the model to the Overview page in both directions. A change signal from the model makes
 * showModel read the state afresh and hand it to the page; a refresh request from the page goes
 * back to the model, whose own signals then bring the result.
 */
#include "app/ui/overview/DashboardView.h"

#include "app/model/AppModel.h"
#include "app/ui/overview/OverviewPage.h"

#include <QVBoxLayout>

namespace vexo::ui::overview {

DashboardView::DashboardView(AppModel& model, const UiServices& services, QWidget* parent)
    : QWidget(parent)
    , model_(model)
    , page_(new OverviewPage(services, this))
{
    setObjectName(QStringLiteral("dashboard"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(page_);
    addAction(page_->refreshAction());

    // The loop deduces one type for the whole list, so a signal with other parameters needs its
    // own connect.
    for (auto changed : { &AppModel::statusChanged, &AppModel::statusErrorChanged, &AppModel::isLoadingStatusChanged,
             &AppModel::isRunningChanged, &AppModel::freeSpaceBytesChanged, &AppModel::capacityBytesChanged })
        connect(&model_, changed, this, &DashboardView::showModel);
    connect(page_, &OverviewPage::refreshRequested, this, &DashboardView::refresh);
    // The signals tell only of later changes, so the first state is read here.
    showModel();
}

void DashboardView::showModel()
{
    OverviewState state;
    state.status = model_.status();
    state.statusError = model_.statusError();
    state.isLoadingStatus = model_.isLoadingStatus();
    state.isRunning = model_.isRunning();
    state.freeSpaceBytes = model_.freeSpaceBytes();
    state.capacityBytes = model_.capacityBytes();
    page_->setState(state);
}

// The model publishes the refresh as it goes; nothing waits for it here.
void DashboardView::refresh()
{
    model_.refreshStatus(false);
}

} // namespace vexo::ui::overview
