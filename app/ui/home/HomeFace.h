#pragma once

#include "app/ui/home/HomeFaceState.h"
#include "app/ui/home/HomePhase.h"
#include "app/ui/home/HomeRules.h"
#include "app/ui/kit/motion/Motion.h"

#include <QWidget>

class QPushButton;

namespace vexo::ui {

class AnimationClock;
class CelebrationBurst;
class EntryRow;
class HomeBackground;
class HomeHero;
class StatCard;

// The simple face of the window: the ring with the puppy and the phase's
// texts and buttons, three statistics tiles, the two entry rows and the
// "Details" button in the top corner, over the tinted background. It draws
// what it is given and reports what the user pressed; it keeps no state of
// its own. Below 760 high it takes the compact sizes.
class HomeFace : public QWidget {
    Q_OBJECT

public:
    HomeFace(const AnimationClock& clock, bool reducesMotion, QWidget* parent = nullptr);

    // The change moves along `curve` (the phase machine's).
    void setPhase(const HomePhase& phase, const MotionCurve& curve = defaultEase);
    void setState(const HomeFaceState& state);
    const HomePhase& phase() const { return phase_; }
    const HomeFaceState& state() const { return state_; }
    const HomeLayoutMetrics& metrics() const { return metrics_; }

    HomeHero* hero() const { return hero_; }
    CelebrationBurst* burst() const { return burst_; }
    StatCard* freeSpaceTile() const { return freeSpace_; }
    StatCard* memoryTile() const { return memory_; }
    StatCard* freedTile() const { return freed_; }
    EntryRow* uninstallRow() const { return uninstall_; }
    EntryRow* trashRow() const { return trash_; }
    QPushButton* detailsButton() const { return details_; }
    // The focus on the phase's main button, which Return presses while no
    // other button has the focus.
    void focusMainButton();

    // The padding around the face's column.
    static constexpr QMargins padding { 36, 28, 36, 28 };

signals:
    void actionTriggered(vexo::ui::HomeAction action);
    void uninstallRequested();
    void trashRequested();
    void detailsRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void present();
    void pressDefaultButton();
    void placeOverlays();

    HomePhase phase_;
    MotionCurve phaseCurve_ = defaultEase;
    HomeFaceState state_;
    HomeLayoutMetrics metrics_;
    HomeBackground* background_;
    HomeHero* hero_;
    StatCard* freeSpace_;
    StatCard* memory_;
    StatCard* freed_;
    EntryRow* uninstall_;
    EntryRow* trash_;
    QPushButton* details_;
    CelebrationBurst* burst_;
};

} // namespace vexo::ui
