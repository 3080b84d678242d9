#pragma once

#include "app/ui/workspace/Screen.h"

#include <QWidget>

namespace vexo {
class AppModel;
}

namespace vexo::ui {

class SidebarList;
class TextLabel;

// The workspace's left column: the list of the five screens and, at the
// foot, the engine's version. Choosing a row only reports it; the workspace
// decides.
class Sidebar : public QWidget {
    Q_OBJECT

public:
    explicit Sidebar(const AppModel& model, QWidget* parent = nullptr);

    static constexpr int columnWidth = 230;

    void setSelection(Screen screen);
    bool isSelected(Screen screen) const;
    SidebarList* list() const { return list_; }
    QString versionText() const;

signals:
    void chosen(vexo::ui::Screen screen);

private:
    SidebarList* list_;
    TextLabel* version_;
};

} // namespace vexo::ui
