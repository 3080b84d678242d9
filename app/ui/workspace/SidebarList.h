#pragma once

#include "app/ui/kit/access/AccessibleRows.h"
#include "app/ui/workspace/Screen.h"

#include <QListView>

namespace vexo::ui {

// The sidebar's list of the five screens, exactly one of them selected. A
// click, the arrow keys or a screen reader's press on a row selects it and
// reports it as chosen; the workspace then shows that screen. One Tab stop:
// the arrow keys move inside it. A screen reader reads each row's title, its
// summary as the description, and the selected one as selected.
class SidebarList final : public QListView, public AccessibleRowSource {
    Q_OBJECT

public:
    explicit SidebarList(QWidget* parent = nullptr);

    // Selects the row without reporting it.
    void setSelection(Screen screen);
    Screen selection() const;
    bool isSelected(Screen screen) const;
    // The row's rectangle in the viewport.
    QRect rowRect(Screen screen) const;

signals:
    void chosen(vexo::ui::Screen screen);

protected:
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
    void resizeEvent(QResizeEvent* event) override;
    void initViewItemOption(QStyleOptionViewItem* option) const override;

private:
    bool isSettingSelection_ = false;
};

} // namespace vexo::ui
