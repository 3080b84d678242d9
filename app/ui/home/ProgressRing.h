#pragma once

#include "app/ui/kit/style/Theme.h"

#include <QImage>
#include <QList>
#include <QPointer>
#include <QWidget>

class QVariantAnimation;

namespace vexo::ui {

class AnimationClock;
class AnimationTimeline;

// The large progress ring: a soft glow, a faint track, and an arc in a conic
// gradient of its colours that starts at the top and runs clockwise. While
// active the glow breathes and a white spark circles the ring, redrawn at most
// 30 times a second and only while shown; the still parts are painted once
// per progress, size and appearance.
class ProgressRing : public QWidget {
    Q_OBJECT

public:
    ProgressRing(const AnimationClock& clock, bool reducesMotion, QWidget* parent = nullptr);

    double progress() const { return progress_; }
    // Eases to the new value over 0.6 s (at once with reduced motion).
    void setProgress(double progress);
    bool isActive() const { return isActive_; }
    void setActive(bool active);
    const QList<ThemeColor>& colors() const { return colors_; }
    // At least one colour; an empty list keeps the current ones.
    void setColors(const QList<ThemeColor>& colors);

    // The progress drawn now, which trails progress() while it eases.
    double displayedProgress() const { return displayedProgress_; }
    bool isTicking() const;

    QSize sizeHint() const override { return { 240, 240 }; }

    static constexpr qreal lineWidth = 22;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void setDisplayedProgress(double progress);
    QImage stillLayer(QSize size, qreal ratio) const;
    QImage glowLayer(QSize size, qreal ratio) const;

    const AnimationClock& clock_;
    bool reducesMotion_;
    double progress_ = 0;
    double displayedProgress_ = 0;
    bool isActive_ = false;
    QList<ThemeColor> colors_ { ThemeColor::cyan };
    AnimationTimeline* timeline_;
    QVariantAnimation* easing_;

    QImage still_;
    QImage glow_;
    // What the cached layers were painted for.
    struct CacheKey {
        QSize size;
        qreal ratio = 0;
        double progress = -1;
        bool isActive = false;
        bool isDark = false;
        QList<ThemeColor> colors;
        bool operator==(const CacheKey&) const = default;
    };
    CacheKey stillKey_;
    CacheKey glowKey_;
};

} // namespace vexo::ui
