#pragma once

#include "app/ui/kit/style/Theme.h"

#include <QWidget>

class QPainter;

namespace vexo::ui {

// A thin bar that shows a fraction: a faint track over the full width and a
// fill in the tint, never narrower than 2.
class ProportionBar : public QWidget {
    Q_OBJECT

public:
    explicit ProportionBar(double fraction = 0, ThemeColor tint = ThemeColor::accent, QWidget* parent = nullptr);

    void setFraction(double fraction);
    double fraction() const { return fraction_; }
    void setTint(ThemeColor tint);
    // The fill's width at the current width.
    double fillWidth() const;

    static constexpr int barHeight = 6;

    QSize sizeHint() const override { return { 120, barHeight }; }
    QSize minimumSizeHint() const override { return { 2, barHeight }; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double fraction_;
    ThemeColor tint_;
};

// Paints a proportion bar's track and fill into track (a row drawn by a
// delegate); the track's colour comes from the palette.
void paintProportionBar(QPainter& painter, const QRectF& track, double fraction, const QColor& fill,
    const QPalette& palette);

} // namespace vexo::ui
