#pragma once

#include "app/ui/kit/services/UiServices.h"
#include "core/engine/apps/InstalledApp.h"

#include <QDateTime>
#include <QList>
#include <QScrollArea>

#include <vector>

class QVBoxLayout;

namespace vexo {
class AppIcons;
}

namespace vexo::ui {

class UninstallAppRow;

// The removal sheet's list: a scrolling column of rows, each followed by a
// divider inset past the icon.
class UninstallAppList : public QScrollArea {
    Q_OBJECT

public:
    // `icons` must outlive the list (the model's service does).
    UninstallAppList(const AppIcons& icons, const UiServices& services, QWidget* parent = nullptr);

    // Replaces the rows; `now` dates the "last opened" texts.
    void setApps(const std::vector<InstalledApp>& apps, const QDateTime& now);
    QList<UninstallAppRow*> rows() const { return rows_; }

signals:
    void removeRequested(const vexo::InstalledApp& app);

private:
    const AppIcons& icons_;
    UiServices services_;
    QVBoxLayout* column_;
    QList<UninstallAppRow*> rows_;
};

} // namespace vexo::ui
