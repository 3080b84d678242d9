#pragma once

#include <QAccessibleWidget>
#include <QHash>

#include <memory>

class QAbstractItemView;

namespace vexo::ui {

class AccessibleRow;

// A painted list (a view that is an AccessibleRowSource) as a screen reader
// finds it: a list named by the view's accessible name whose children are
// its rows, one AccessibleRow per model row, in the model's order, then the
// row menu the view holds while it is open. The child index of a row is its
// model row, as in the focus and selection events the view sends itself.
class AccessibleRowList final : public QAccessibleWidget {
public:
    explicit AccessibleRowList(QAbstractItemView* view);
    ~AccessibleRowList() override;
    AccessibleRowList(const AccessibleRowList&) = delete;
    AccessibleRowList& operator=(const AccessibleRowList&) = delete;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

private:
    QAbstractItemView* view() const;
    int rowCount() const;
    // A row's context menu while it is open (a popup the view holds).
    QList<QWidget*> openMenus() const;
    // After rows came, went or moved: rows that went are forgotten, the others
    // are filed under their new places.
    void refile();
    void forgetAll();
    // Tells the screen reader that rows it knows changed.
    void announceChanges(int first, int last);

    // Rows made so far, by model row.
    mutable QHash<int, QAccessible::Id> rows_;
    // Follows the model's changes for as long as this interface lives.
    std::unique_ptr<QObject> watcher_;
};

} // namespace vexo::ui
