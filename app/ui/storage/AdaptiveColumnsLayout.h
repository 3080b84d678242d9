#pragma once

#include <QLayout>
#include <QList>

namespace vexo::ui {

// A grid of as many equal columns as fit the width, each at least
// minimumColumnWidth wide, filled row by row; every row is as tall as its
// tallest item and every item fills its cell.
class AdaptiveColumnsLayout final : public QLayout {
public:
    AdaptiveColumnsLayout(int minimumColumnWidth, int spacing, QWidget* parent = nullptr);
    ~AdaptiveColumnsLayout() override;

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

    // The columns that fit a width.
    int columnCount(int width) const;

private:
    // Places the items in rect, or only measures; returns the height used.
    int arrange(const QRect& rect, bool apply) const;

    int minimumColumnWidth_;
    int spacing_;
    QList<QLayoutItem*> items_;
};

} // namespace vexo::ui
