#pragma once

#include <QLayout>
#include <QList>

namespace vexo::ui::overview {

// The tiles' grid: as many equal columns as fit the width (tileColumns), 12
// apart, rows 12 apart; each row as tall as its tallest tile, and every tile
// filling its cell so the tiles of a row line up.
class TileGridLayout final : public QLayout {
public:
    explicit TileGridLayout(QWidget* parent = nullptr);
    ~TileGridLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override { return static_cast<int>(items_.size()); }
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;

    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

    // The columns at the layout's current width.
    int columnCount() const { return columns_; }

private:
    // Lays the tiles out in the rect, or only measures when apply is false;
    // returns the height used.
    int arrange(const QRect& rect, bool apply) const;

    QList<QLayoutItem*> items_;
    mutable int columns_ = 1;
};

} // namespace vexo::ui::overview
