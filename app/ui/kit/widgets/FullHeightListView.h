#pragma once

#include "app/ui/kit/access/AccessibleRows.h"

#include <QHash>
#include <QListView>

class QBoxLayout;

namespace vexo::ui {

// A list of delegate-painted rows that sits in a scrolling page like any
// other widget: it is as tall as all its rows at the width it is given, never
// scrolls itself and leaves wheel turns to the page. Only the part in sight is
// painted, so a list of thousands of rows costs its visible rows, and a model
// reset costs one pass over the rows' heights.
//
// The delegate's sizeHint gives a row's height for the width in option.rect
// (the view's width, or the width a layout asks about); it should keep what
// it measured, since every height is asked again after each model change.
// With uniformItemSizes set, the first row's height stands for every row.
//
// The keyboard moves through the rows with the arrow keys (the page scrolls
// to the row), Return does the row's press action and the menu key or
// Shift-F10 opens the row's context menu; a screen reader reads each row's
// accessible text and can do its actions (AccessibleRowSource).
class FullHeightListView : public QListView, public AccessibleRowSource {
    Q_OBJECT

public:
    explicit FullHeightListView(QWidget* parent = nullptr);

    // Adds the list to a card's column reaching rowFocusRoom past both sides,
    // for delegates that draw their rows' content inset by that much.
    static void addWithFocusRoom(QBoxLayout& column, FullHeightListView* list);

    void setModel(QAbstractItemModel* model) override;

    // The rows' heights added up at a width.
    int contentHeight(int width) const;
    // Forgets the added-up heights, after the delegate measures differently.
    void invalidateHeights();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void initViewItemOption(QStyleOptionViewItem* option) const override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    // The page around scrolls instead.
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    mutable QHash<int, int> heights_;
};

} // namespace vexo::ui
