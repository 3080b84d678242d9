#pragma once

#include "app/ui/home/HomeRules.h"
#include "app/ui/kit/motion/Motion.h"
#include "app/ui/kit/widgets/MetricTile.h"

namespace vexo::ui {

class AnimationClock;

// One statistics tile of the home face: the kit's tile in the home's look
// (tinted title, large rounded value, translucent surface, caption on the
// bottom edge, always 132 high). Given a clock, a new amount counts to its
// value on a spring (0.5 s, damping 0.85) instead of jumping.
class StatCard : public MetricTile {
    Q_OBJECT

public:
    explicit StatCard(const StatCardContent& content, QWidget* parent = nullptr);
    StatCard(const StatCardContent& content, const AnimationClock& clock, bool reducesMotion, QWidget* parent = nullptr);

    void setContent(const StatCardContent& content);
    const StatCardContent& content() const { return content_; }
    // The value text shown now: while it counts, the amount it has reached.
    QString shownValueNow() const;

    static constexpr int fixedHeight = 132;
    static Style homeStyle();

private:
    void showCountedValue();

    StatCardContent content_;
    MotionTicker* ticker_ = nullptr;
    Tween counted_;
};

} // namespace vexo::ui
