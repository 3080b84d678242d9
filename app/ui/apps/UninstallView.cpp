#include "app/ui/apps/UninstallView.h"

#include "app/model/AppModel.h"
#include "app/ui/apps/ApplicationColumn.h"
#include "app/ui/apps/RemovalActionBar.h"
#include "app/ui/apps/RemovalDetailColumn.h"
#include "app/ui/kit/widgets/Divider.h"

#include <QHBoxLayout>
#include <QShowEvent>

namespace vexo::ui::apps {

UninstallView::UninstallView(AppModel& model, const UiServices& services, QWidget* parent)
    : QWidget(parent)
    , model_(model)
    , appColumn_(new ApplicationColumn(services, model.appIcons(), this))
    , detailColumn_(new RemovalDetailColumn(model, services, this))
{
    setObjectName(QStringLiteral("applications"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(appColumn_);
    layout->addWidget(new Divider(Qt::Vertical, this));
    layout->addWidget(detailColumn_, 1);

    // Also for the chosen application, and while a run is going: the model
    // inspects it again.
    connect(appColumn_, &ApplicationColumn::applicationChosen, this,
        [this](const InstalledApp& app) { model_.inspectForRemoval(app); });
    for (auto changed : { &AppModel::installedAppsChanged, &AppModel::isLoadingAppsChanged, &AppModel::appsErrorChanged,
             &AppModel::uninstallAppChanged })
        connect(&model_, changed, this, &UninstallView::showApplications);
    // After a removal, and after Close, the choice is made again from the
    // list, on the row of the application just left.
    const auto backToList = [this](const InstalledApp& app) { appColumn_->focusApplication(app); };
    connect(detailColumn_->actionBar(), &RemovalActionBar::focusReleased, this, [this, backToList] {
        if (const std::optional<InstalledApp>& app = model_.uninstallApp())
            backToList(*app);
        else
            appColumn_->listView()->setFocus(Qt::OtherFocusReason);
    });
    connect(detailColumn_, &RemovalDetailColumn::closed, this, backToList);
    showApplications();
}

// A window coming back from being minimised is no new visit.
void UninstallView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        model_.loadInstalledApps();
}

void UninstallView::showApplications()
{
    appColumn_->present(model_.installedApps(), model_.isLoadingApps(), model_.appsError(), model_.uninstallApp());
}

} // namespace vexo::ui::apps
