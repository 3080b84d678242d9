#pragma once

#include "app/ui/kit/motion/Motion.h"

#include <QObject>

class QWidget;

namespace vexo::ui {

class AnimationClock;

// Shows and hides a part of a card (a checklist, a section's rows) by
// unfolding and folding its height along an ease-in-out of 0.15 s; at once
// with reduced motion or before it is given a clock.
class Unfolding : public QObject {
    Q_OBJECT

public:
    explicit Unfolding(QWidget* body);

    void setMotion(const AnimationClock& clock, bool reducesMotion);
    void setUnfolded(bool unfolded);
    bool isUnfolded() const { return isUnfolded_; }
    // How far open the part is now: 0 (folded away) to 1 (its full height).
    double openness() const;

    static constexpr EaseInOut curve { 0.15 };

private:
    void apply();
    void holdRowsAtFullHeight(int full);
    void releaseRows();

    QWidget* body_;
    MotionTicker* ticker_ = nullptr;
    Tween open_ { 1 };
    bool isUnfolded_ = true;
};

} // namespace vexo::ui
