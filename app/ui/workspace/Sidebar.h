#pragma once

#include "app/ui/workspace/Screen.h"

#include <QWidget>

#include <vector>

namespace vexo {
class AppModel;
}

namespace vexo::ui {

class SidebarRow;
class TextLabel;

// The workspace's left column: one row per screen and, at the foot, the
// engine's version. Choosing a row only reports it; the workspace decides.
class Sidebar : public QWidget {
    Q_OBJECT

public:
    explicit Sidebar(const AppModel& model, QWidget* parent = nullptr);

    static constexpr int columnWidth = 230;

    void setSelection(Screen screen);
    SidebarRow* row(Screen screen) const;
    QString versionText() const;

signals:
    void chosen(vexo::ui::Screen screen);

private:
    std::vector<SidebarRow*> rows_;
    TextLabel* version_;
};

} // namespace vexo::ui
