#pragma once

#include "app/ui/home/MascotRules.h"

#include <QWidget>

namespace vexo::ui {

class AnimationClock;
class AnimationTimeline;

// The puppy at work in the ring: sniffing while a scan runs, burying the
// junk while a cleanup runs. The frame comes from the animation clock at up
// to 30 redraws a second while shown; with reduced motion the first frame
// stands still. It draws at any size with the 176 × 130 proportions, both
// modes on the same bottom edge.
class VexoDog : public QWidget {
    Q_OBJECT

public:
    VexoDog(DogMode mode, const AnimationClock& clock, bool reducesMotion, QWidget* parent = nullptr);

    DogMode mode() const { return mode_; }
    // Takes effect at the next frame, without starting the frames over.
    void setMode(DogMode mode);
    QString currentFrameName() const;
    bool isTicking() const;

    QSize sizeHint() const override { return dogOuterSize.toSize(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    DogMode mode_;
    const AnimationClock& clock_;
    bool reducesMotion_;
    AnimationTimeline* timeline_;
};

// The resting puppy in the idle ring, breathing and swaying gently about its
// bottom edge; upright and still with reduced motion.
class VexoFace : public QWidget {
    Q_OBJECT

public:
    VexoFace(const AnimationClock& clock, bool reducesMotion, QWidget* parent = nullptr);

    FaceWobble currentWobble() const;
    bool isTicking() const;

    QSize sizeHint() const override { return faceOuterSize.toSize(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const AnimationClock& clock_;
    bool reducesMotion_;
    AnimationTimeline* timeline_;
};

} // namespace vexo::ui
