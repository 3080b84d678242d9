#pragma once

#include <QStyledItemDelegate>

namespace vexo::ui {

// Paints the rows of the sidebar's list (SidebarList) as SidebarRows, a
// little apart, with the focus ring on the row the keyboard is on.
class SidebarRowDelegate final : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The room between two rows.
    static constexpr int rowSpacing = 2;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

} // namespace vexo::ui
