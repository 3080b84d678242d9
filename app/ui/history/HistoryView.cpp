#include "app/ui/history/HistoryView.h"

#include "app/model/AppModel.h"
#include "app/ui/history/HistoryHeader.h"
#include "app/ui/history/HistoryPage.h"
#include "app/ui/kit/services/OperationLogs.h"

#include <QVBoxLayout>

namespace vexo::ui::history {

HistoryView::HistoryView(AppModel& model, const UiServices& services, QWidget* parent)
    : QWidget(parent)
    , model_(model)
    , page_(new HistoryPage(services, this))
{
    setObjectName(QStringLiteral("historyView"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(page_);
    addAction(page_->header()->refreshAction());

    connect(&model_, &AppModel::historyChanged, page_, [this] { page_->setHistory(model_.history()); });
    connect(&model_, &AppModel::historyErrorChanged, page_, [this] { page_->setHistoryError(model_.historyError()); });
    connect(
        &model_, &AppModel::isLoadingHistoryChanged, page_, [this] { page_->setLoading(model_.isLoadingHistory()); });
    connect(&model_, &AppModel::isRunningChanged, page_, [this] { page_->setRunning(model_.isRunning()); });
    // A run that ends while the screen shows has just added its entry to the
    // file (the model ends a run once the entry is written).
    connect(&model_, &AppModel::isRunningChanged, this, [this] {
        if (!model_.isRunning() && isVisible())
            model_.loadHistory();
    });
    connect(&model_, &AppModel::historyLimitChanged, page_, [this] { page_->setHistoryLimit(model_.historyLimit()); });

    // The model publishes the load as it goes; nothing waits for it here.
    connect(page_, &HistoryPage::refreshRequested, &model_, [this] { model_.loadHistory(); });
    connect(page_, &HistoryPage::limitChosen, this, &HistoryView::chooseLimit);
    connect(page_, &HistoryPage::openLogFolderRequested, &model_, [this] { revealOperationLogs(model_); });
    connect(page_, &HistoryPage::showOutputRequested, &model_, [this] { model_.setConsoleVisible(true); });

    page_->setHistory(model_.history());
    page_->setHistoryError(model_.historyError());
    page_->setLoading(model_.isLoadingHistory());
    page_->setRunning(model_.isRunning());
    page_->setHistoryLimit(model_.historyLimit());
}

void HistoryView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Read again each time: runs elsewhere (a cleanup, an application
    // removal) add to the file while the screen is away. The history loaded
    // before stays shown until the new one arrives.
    model_.loadHistory();
}

void HistoryView::chooseLimit(int limit)
{
    // Stored at once; a load already going keeps the limit it started with.
    model_.setHistoryLimit(limit);
    model_.loadHistory();
}

} // namespace vexo::ui::history
