#pragma once

#include "app/ui/kit/style/Theme.h"
#include "app/ui/kit/widgets/CapsuleBadge.h"

#include <QFont>
#include <QStyledItemDelegate>

namespace vexo::ui {

class AnalyzeEntriesModel;

// "last used …" decides whether an item can go: it reads as a text people
// act on, at 4.5:1, not as a quiet detail.
inline constexpr ThemeColor lastUsedTextColor = ThemeColor::secondary;

// Paints the entry rows (AnalyzeEntriesModel): the folder or file symbol, the
// title, the badges, "last used …" and the size on one line, the proportion
// bar below, the path under it when it says more than the name, and a divider
// below all but the last row. A row's height needs no text measured, only
// whether it has a path line.
class AnalyzeEntryDelegate final : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit AnalyzeEntryDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The height of a row without the gap below it.
    int rowHeight(bool hasPathLine) const;

private:
    void paintFirstLine(QPainter& painter, const QStyleOptionViewItem& option, const AnalyzeEntriesModel& model,
        int row) const;

    QFont titleFont_;
    QFont captionFont_;
    QFont pathFont_;
    CapsuleBadge::Style badgeStyle_;
    int titleLineHeight_;
    int pathLineHeight_;
};

} // namespace vexo::ui
