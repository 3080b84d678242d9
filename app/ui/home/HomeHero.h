#pragma once

#include "app/ui/home/HomeRules.h"

#include <QWidget>

namespace vexo::ui {

class AnimationClock;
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
    void present(const HomePhase& phase, const HomeFaceState& state);

    ProgressRing* ring() const { return ring_; }
    RingCentreView* centre() const { return centre_; }
    QWidget* ringStack() const { return ringStack_; }
    HomeActions* actions() const { return actions_; }
    QString shownHeadline() const;
    QString shownSubline() const;
    ElidingLabel* sublineLabel() const { return subline_; }

signals:
    void triggered(vexo::ui::HomeAction action);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeRingContent();
    void fitSubline();

    QWidget* ringStack_;
    ProgressRing* ring_;
    RingCentreView* centre_;
    ShrinkingLabel* headline_;
    ElidingLabel* subline_;
    HomeActions* actions_;
    HomeLayoutMetrics metrics_;
};

} // namespace vexo::ui
