#pragma once

#include <QStyledItemDelegate>

namespace vexo::ui::history {

// Paints one recorded run of HistorySessionsModel: the run's title, its time,
// its item count, and its size at the trailing edge, on one baseline, 5
// points above and below, then the divider space.
class HistorySessionRow final : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    static constexpr int verticalInset = 5;
    static constexpr int spacing = 10;
    static constexpr int minimumGap = 8;
};

} // namespace vexo::ui::history
