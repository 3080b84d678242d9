#pragma once

#include <QStyledItemDelegate>

namespace vexo {
class AppIcons;
}

namespace vexo::ui::apps {

// Paints the rows of an InstalledAppListModel: the chosen row on a light
// accent background, every row's content by InstalledAppRow.
class InstalledAppDelegate final : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit InstalledAppDelegate(const AppIcons& icons, QObject* parent = nullptr)
        : QStyledItemDelegate(parent)
        , icons_(icons)
    {
    }

    // The row's padding inside the list and of its content inside the row.
    static constexpr int listInset = 6;
    static constexpr int rowPadding = 8;
    static constexpr int rowVerticalPadding = 3;
    static constexpr qreal highlightRadius = 6;
    static constexpr qreal highlightOpacity = 0.14;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    const AppIcons& icons_;
};

} // namespace vexo::ui::apps
