#include "app/ui/apps/InstalledAppListModel.h"

#include "app/ui/apps/ApplicationListRules.h"
#include "app/ui/apps/ApplicationRowTexts.h"
#include "app/ui/apps/InstalledAppRow.h"
#include "app/ui/kit/access/AccessibleRows.h"

namespace vexo::ui::apps {

void InstalledAppListModel::setApps(std::vector<InstalledApp> apps)
{
    beginResetModel();
    apps_ = std::move(apps);
    endResetModel();
}

void InstalledAppListModel::setChosen(std::optional<InstalledApp> chosen)
{
    std::vector<bool> before;
    before.reserve(apps_.size());
    for (const InstalledApp& app : apps_)
        before.push_back(apps::isChosen(app, chosen_));
    chosen_ = std::move(chosen);
    for (int row = 0; row < rowCount(); ++row) {
        if (before[static_cast<std::size_t>(row)] != isChosen(row))
            emit dataChanged(index(row), index(row));
    }
}

bool InstalledAppListModel::isChosen(int row) const
{
    return apps::isChosen(app(row), chosen_);
}

int InstalledAppListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(apps_.size());
}

QVariant InstalledAppListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return nameText(app(index.row()));
    case Qt::AccessibleTextRole:
        return appRowText(InstalledAppRow(app(index.row()), isChosen(index.row())));
    case chosenRowRole:
        return isChosen(index.row());
    default:
        return {};
    }
}

} // namespace vexo::ui::apps
