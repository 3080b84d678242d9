#pragma once

#include "app/ui/kit/motion/Motion.h"
#include "app/ui/kit/style/Theme.h"

#include <QWidget>

namespace vexo::ui {

// A one-line label that shrinks its font down to a minimum scale to fit its
// width and elides only below that. The text is shown as given (no lookup).
class ShrinkingLabel : public QWidget {
    Q_OBJECT

public:
    explicit ShrinkingLabel(const QString& text = {}, const QFont& font = QFont(), QWidget* parent = nullptr);

    QString text() const { return text_; }
    void setText(const QString& text);
    // The new text fades in over the old one along the curve (at once with
    // reduced motion).
    void fadeToText(const QString& text, const AnimationClock& clock, bool reducesMotion, const MotionCurve& curve);
    const TextCrossFade& crossFade() const { return fade_; }
    void setMinimumScale(qreal scale);
    void setColor(ThemeColor color, qreal opacity = 1);
    void setAlignment(Qt::Alignment alignment);

    // The pixel size and text drawn at the current width.
    int displayedPixelSize() const;
    QString displayedText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void paintText(QPainter& painter, const QString& text) const;

    QString text_;
    TextCrossFade fade_;
    qreal minimumScale_ = 0.6;
    ThemeColor color_ = ThemeColor::primary;
    qreal opacity_ = 1;
    Qt::Alignment alignment_ = Qt::AlignLeft | Qt::AlignVCenter;
};

} // namespace vexo::ui
