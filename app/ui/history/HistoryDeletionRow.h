#pragma once

#include <QStyledItemDelegate>

namespace vexo::ui::history {

// Paints one removed path of HistoryDeletionsModel: a document symbol, the
// path (monospaced, shortened in the middle) over its time and run title,
// and the size at the trailing edge, 4 points above and below, then the
// divider space.
class HistoryDeletionRow final : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    static constexpr int verticalInset = 4;
    static constexpr int spacing = 10;
    static constexpr int lineSpacing = 2;
    static constexpr int detailSpacing = 8;
    static constexpr int minimumGap = 8;
    // The symbol sits a little lower than the path's top.
    static constexpr int symbolDrop = 3;
};

} // namespace vexo::ui::history
