#pragma once

#include "app/ui/kit/motion/Motion.h"
#include "app/ui/kit/style/Theme.h"

#include <QImage>
#include <QList>
#include <QPushButton>

namespace vexo::ui {

// A push button drawn as a capsule around its title; the three home styles
// below differ only in their look. The capsule is the click area. A shadow,
// when the look has one, is drawn inside the widget's margins, so the widget
// is larger than its capsule by shadowMargins().
class CapsuleButton : public QPushButton {
    Q_OBJECT

public:
    struct Look {
        QFont font;
        // White text; otherwise the palette's text colour.
        bool isTextWhite = true;
        int horizontalSpace = 0;
        int verticalSpace = 0;
        // A left-to-right gradient; empty fills with the translucent material
        // and a hairline border instead.
        QList<QColor> fixedGradient;
        QList<ThemeColor> themeGradient;
        bool hasShadow = false;
        qreal pressedScale = 0.96;
        // Shrinks and grows back on a spring (0.25 s, damping 0.6) once it
        // has a clock (setPressMotion); otherwise at once.
        bool springsOnPress = false;
    };

    CapsuleButton(const QString& title, Look look, QWidget* parent = nullptr);

    // Where the capsule lies inside the widget.
    QRectF capsuleRect() const;
    QMargins shadowMargins() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    // The clock the press spring runs on; with reduced motion the press is
    // a still change.
    void setPressMotion(const AnimationClock& clock, bool reducesMotion);
    // The capsule's scale now: 1 at rest, the look's pressed scale held down.
    qreal pressScale() const;

protected:
    bool hitButton(const QPoint& position) const override;
    void paintEvent(QPaintEvent* event) override;

private:
    QImage shadowImage(qreal ratio) const;
    // Starts the spring toward the scale of the current down state.
    void followPress();

    Look look_;
    MotionTicker* pressTicker_ = nullptr;
    Tween press_ { 1 };
    QImage shadow_;
    QSize shadowSize_;
    bool shadowIsPressed_ = false;
};

// The home face's main action: bold white title on a blue-to-violet capsule
// with a soft blue shadow.
class BigButton : public CapsuleButton {
    Q_OBJECT

public:
    explicit BigButton(const QString& title, QWidget* parent = nullptr);
};

// A quieter action (Stop): title in the text colour on a translucent capsule.
class SoftButton : public CapsuleButton {
    Q_OBJECT

public:
    explicit SoftButton(const QString& title, QWidget* parent = nullptr);
};

// A small white-titled capsule filled with a gradient of the given colours.
class PillButton : public CapsuleButton {
    Q_OBJECT

public:
    PillButton(const QString& title, const QList<ThemeColor>& colors, QWidget* parent = nullptr);
};

// A borderless text button in the secondary colour ("Not now").
class PlainTextButton : public QPushButton {
    Q_OBJECT

public:
    explicit PlainTextButton(const QString& title, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The blue of the big button's shadow and its two gradient ends.
QColor bigButtonStartColor();
QColor bigButtonEndColor();

} // namespace vexo::ui
