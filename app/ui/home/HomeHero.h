#pragma once

#include "app/ui/home/HomeFaceState.h"
#include "app/ui/home/HomePhase.h"
#include "app/ui/home/HomeRules.h"
#include "app/ui/kit/motion/Motion.h"

#include <QWidget>

class QGraphicsOpacityEffect;

namespace vexo::ui {

class AnimationClock;
class Announcer;
class ElidingLabel;
class HomeActions;
class ProgressRing;
class RingCentreView;
class ShrinkingLabel;

// The middle of the home face: the ring with its centre, the headline and
// the line under it, and the phase's buttons, in one centred column.
class HomeHero : public QWidget {
    Q_OBJECT

public:
    HomeHero(const AnimationClock& clock, bool reducesMotion, QWidget* parent = nullptr);

    void setMetrics(const HomeLayoutMetrics& metrics);
    // A new phase comes in along `phaseCurve`: the ring's centre changes
    // along it, the headline and the line under it cross-fade (0.25 s) and
    // the buttons fade in. Within a phase the running amount counts and a
    // new stage line cross-fades.
    void present(const HomePhase& phase, const HomeFaceState& state, const MotionCurve& phaseCurve = defaultEase);

    ProgressRing* ring() const { return ring_; }
    RingCentreView* centre() const { return centre_; }
    QWidget* ringStack() const { return ringStack_; }
    HomeActions* actions() const { return actions_; }
    QString shownHeadline() const;
    QString shownSubline() const;
    ElidingLabel* sublineLabel() const { return subline_; }
    ShrinkingLabel* headlineLabel() const { return headline_; }
    // The amount the running headline shows now; it counts to the model's.
    qint64 countedRunningBytes() const;
    // How far the phase's buttons have faded in: 0 to 1.
    double buttonsOpacity() const;

signals:
    void triggered(vexo::ui::HomeAction action);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeRingContent();
    void fitSubline();
    void applyMotion();

    QWidget* ringStack_;
    ProgressRing* ring_;
    RingCentreView* centre_;
    ShrinkingLabel* headline_;
    Announcer* announcer_;
    ElidingLabel* subline_;
    HomeActions* actions_;
    HomeLayoutMetrics metrics_;
    const AnimationClock& clock_;
    bool reducesMotion_;
    MotionTicker* ticker_;
    HomePhase phase_;
    HomeFaceState state_;
    bool hasPresented_ = false;
    Tween runningBytes_;
    Tween buttonsIn_ { 1 };
    QGraphicsOpacityEffect* buttonsFade_ = nullptr;
};

} // namespace vexo::ui
