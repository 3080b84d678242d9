#pragma once

#include <QLayout>
#include <QList>

namespace vexo::ui {

// How many tile columns fit a width: each at least tileMinimumWidth wide,
// tileSpacing apart, and always one.
inline constexpr int tileMinimumWidth = 200;
inline constexpr int tileSpacing = 12;
int tileColumns(int width);
// The columns `count` tiles take at a width: no more than fit, and as few as
// still need the same number of rows, so the rows come out even (four tiles
// in two rows of two rather than three and one).
int balancedTileColumns(int count, int width);

// The tiles' grid of the Overview and Storage screens: equal columns as the
// width and the count allow (balancedTileColumns), 12 apart, rows 12 apart; each row as tall as
// its tallest tile, and every tile filling its cell so the tiles of a row
// line up.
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

} // namespace vexo::ui
