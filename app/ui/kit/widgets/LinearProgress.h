#pragma once

#include "app/ui/kit/style/Theme.h"

#include <QWidget>

namespace vexo::ui {

// A thin determinate progress bar: a track with a fill in the tint. A screen
// reader reads it as a progress bar with its percentage, named by its
// accessible name.
class LinearProgress : public QWidget {
    Q_OBJECT

public:
    explicit LinearProgress(double fraction = 0, ThemeColor tint = ThemeColor::accent, QWidget* parent = nullptr);

    // Kept to 0…1 (not a number counts as 0).
    void setFraction(double fraction);
    double fraction() const { return fraction_; }
    void setTint(ThemeColor tint);

    QSize sizeHint() const override { return { 120, barHeight }; }
    QSize minimumSizeHint() const override { return { 0, barHeight }; }

    static constexpr int barHeight = 5;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double fraction_ = 0;
    ThemeColor tint_;
};

} // namespace vexo::ui
