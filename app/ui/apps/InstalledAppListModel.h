#pragma once

#include "core/engine/apps/InstalledApp.h"

#include <QAbstractListModel>

#include <optional>
#include <vector>

namespace vexo::ui::apps {

// The rows of the application column: the filtered, ordered applications and
// which of them is the chosen one (matched by the bundle's path).
class InstalledAppListModel final : public QAbstractListModel {
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    // Replaces the rows.
    void setApps(std::vector<InstalledApp> apps);
    // Moves the highlight; only the rows whose state changes are redrawn.
    void setChosen(std::optional<InstalledApp> chosen);

    const std::vector<InstalledApp>& apps() const { return apps_; }
    const InstalledApp& app(int row) const { return apps_.at(static_cast<std::size_t>(row)); }
    bool isChosen(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    // The name (display), the whole row (accessible text) and whether it is
    // the chosen one (chosenRowRole).
    QVariant data(const QModelIndex& index, int role) const override;

private:
    std::vector<InstalledApp> apps_;
    std::optional<InstalledApp> chosen_;
};

} // namespace vexo::ui::apps
