#pragma once

#include "app/ui/kit/style/Theme.h"

#include <QList>
#include <QWidget>

namespace vexo::ui {

class AnimationClock;
class AnimationTimeline;

// The dots that fly out of the ring when a cleanup is done: 28 dots leave
// the centre and fade over 1.4 s. The burst starts again each time the
// widget is shown. It redraws only while the dots move; once they have faded
// nothing is drawn and the timer stops. With reduced motion it shows nothing.
class CelebrationBurst : public QWidget {
    Q_OBJECT

public:
    CelebrationBurst(const AnimationClock& clock, bool reducesMotion, QWidget* parent = nullptr);

    // Pink, yellow, mint, cyan, purple, orange.
    static QList<ThemeColor> defaultColors();
    void setColors(const QList<ThemeColor>& colors);

    static constexpr int dotCount = 28;
    static constexpr double duration = 1.4;

    // How far the burst has gone at time t: 0 at the start, 1 when it ends.
    double progressAt(double t) const;
    double start() const { return start_; }
    bool isTicking() const;

    struct Dot {
        QPointF offset;
        qreal diameter = 0;
        qreal opacity = 0;
        qsizetype colorIndex = 0;
    };
    // Dot i at progress p, relative to the centre.
    static Dot dot(int index, double progress, qsizetype colorCount);

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    const AnimationClock& clock_;
    bool reducesMotion_;
    double start_;
    QList<ThemeColor> colors_;
    AnimationTimeline* timeline_;
};

} // namespace vexo::ui
