#pragma once

#include <QWidget>

namespace vexo::ui {

// A one-pixel line in the separator colour between two parts of a screen,
// as wide (horizontal) or as tall (vertical) as its layout makes it.
class Divider : public QWidget {
    Q_OBJECT

public:
    explicit Divider(Qt::Orientation orientation, QWidget* parent = nullptr);

    Qt::Orientation orientation() const { return orientation_; }

    QSize sizeHint() const override { return { 1, 1 }; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Qt::Orientation orientation_;
};

} // namespace vexo::ui
