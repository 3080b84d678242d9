#pragma once

#include <QFont>
#include <QStringList>
#include <QStyledItemDelegate>

namespace vexo::ui {

// Paints one entry of the workspace's sidebar (a row of SidebarList): the
// screen's symbol, title and summary (two lines when it needs them), on an
// accent tint with the symbol in the accent colour and the title semibold
// while selected, and the focus ring while the keyboard is on it.
class SidebarRowDelegate final : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit SidebarRowDelegate(QObject* parent = nullptr);

    // The room between two rows.
    static constexpr int rowSpacing = 2;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The summary's lines in a row of the given width; the row grows to show
    // both rather than cutting the summary to one.
    QStringList summaryLines(const QString& summary, int rowWidth) const;

private:
    int textLeft() const;

    QFont titleFont_;
    QFont selectedTitleFont_;
    QFont summaryFont_;
    int symbolSide_;
};

} // namespace vexo::ui
