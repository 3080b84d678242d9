#pragma once

#include "core/engine/apps/InstalledApp.h"

#include <QWidget>

class QPushButton;

namespace vexo {
class AppIcons;
}

namespace vexo::ui {

class ElidingLabel;

// One app in the removal sheet's list: its icon, its name over the detail
// line, and "Remove".
class UninstallAppRow : public QWidget {
    Q_OBJECT

public:
    UninstallAppRow(const InstalledApp& app, const QString& detail, const AppIcons& icons, QWidget* parent = nullptr);

    const InstalledApp& app() const { return app_; }
    QString name() const;
    QString detail() const;
    QPushButton* removeButton() const { return removeButton_; }

    static constexpr int iconSize = 48;

signals:
    // "Remove" was pressed.
    void removeRequested();

private:
    InstalledApp app_;
    ElidingLabel* name_;
    ElidingLabel* detail_;
    QPushButton* removeButton_;
};

} // namespace vexo::ui
