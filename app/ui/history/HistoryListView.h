#pragma once

#include "app/ui/history/HistoryRules.h"
#include "app/ui/kit/access/AccessibleRows.h"

#include <QListView>

#include <functional>
#include <vector>

class QMenu;

namespace vexo::ui::history {

// One of the History screen's lists inside the scrolling page: as tall as
// all its rows (it never scrolls itself), rows of one height, no selection.
// Each row's context menu copies what the row offers; the keyboard's menu key
// (or Shift-F10) opens it for the row the keyboard is on, and a screen reader
// finds the same copies as the row's actions.
class HistoryListView final : public QListView, public AccessibleRowSource {
    Q_OBJECT

public:
    using CopyActions = std::function<std::vector<CopyAction>(int row)>;

    explicit HistoryListView(CopyActions copyActions, QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model) override;

    // Opens the row's copy menu at a global position without waiting for it
    // (it deletes itself when closed); null when the row offers nothing.
    QMenu* openContextMenu(int row, const QPoint& globalPosition);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    int contentHeight() const;

    CopyActions copyActions_;
};

} // namespace vexo::ui::history
