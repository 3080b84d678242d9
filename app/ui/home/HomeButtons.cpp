/*
 * Draws the home screen's push buttons by hand. One capsule painter serves three styles that
 * differ only in the look they hand to its constructor, and a plain text button paints itself
 * separately. The capsule rectangle, which is the widget less its shadow margins, is the shared
 * basis of the size hint, the click test, the shadow and the painting. A press reaches the painter
 * as a scale: the pressed and released signals, and painting itself, move one tween that a ticker
 * keeps running until it settles.
 */
#include "app/ui/home/HomeButtons.h"

#include "app/ui/home/Blur.h"
#include "app/ui/home/HomeStyle.h"

#include <QLinearGradient>
#include <QPainter>

namespace vexo::ui {
namespace {

// Room for the shadow (radius 16, 6 down): the blur is cut a little at the
// bottom so the big button fits the compact buttons area.
constexpr QMargins bigShadowMargins { 16, 6, 16, 18 };
constexpr qreal shadowRadius = 16;
constexpr qreal pressedShadowRadius = 6;
constexpr qreal shadowOpacity = 0.35;
constexpr qreal pressedShadowOpacity = 0.15;
constexpr qreal shadowDrop = 6;
constexpr int iconSpacing = 5;
constexpr Spring pressSpring { 0.25, 0.6 };

} // namespace

QColor bigButtonStartColor() { return rgbF(0.2, 0.55, 1.0); }
QColor bigButtonEndColor() { return rgbF(0.55, 0.3, 0.95); }

CapsuleButton::CapsuleButton(const QString& title, Look look, QWidget* parent)
    : QPushButton(title, parent)
    , look_(std::move(look))
{
    // Read from the member, because the look parameter was moved from in the initialiser list and
    // its font can no longer be relied on.
    setFont(look_.font);
    setAccessibleName(title);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
}

// Takes effect once and only for a look that springs: a second call returns early, so the first
// clock and motion setting stay. A look that doesn't spring keeps no ticker and changes scale at
// once.
void CapsuleButton::setPressMotion(const AnimationClock& clock, bool reducesMotion)
{
    if (!look_.springsOnPress || pressTicker_ != nullptr)
        return;
    pressTicker_ = new MotionTicker(this, clock, reducesMotion);
    connect(this, &QAbstractButton::pressed, this, &CapsuleButton::followPress);
    connect(this, &QAbstractButton::released, this, &CapsuleButton::followPress);
}

// Moves the spring only when the target differs from the one it already has. That lets paintEvent
// call this on each repaint without restarting a spring under way.
void CapsuleButton::followPress()
{
    const qreal target = isDown() ? look_.pressedScale : 1;
    if (pressTicker_ == nullptr || press_.target() == target)
        return;
    press_.moveTo(target, pressTicker_->clock().now(), pressSpring, pressTicker_->reducesMotion());
    pressTicker_->runUntil(press_.endTime());
}

qreal CapsuleButton::pressScale() const
{
    if (pressTicker_ == nullptr)
        return isDown() ? look_.pressedScale : 1;
    return press_.value(pressTicker_->clock().now());
}

QMargins CapsuleButton::shadowMargins() const { return look_.hasShadow ? bigShadowMargins : QMargins(); }

QRectF CapsuleButton::capsuleRect() const { return QRectF(rect().marginsRemoved(shadowMargins())); }

// The title and optional icon plus the look's space on both sides, then the shadow margins around
// that. For the big button a title 100 wide gives a capsule of 100 + 2 * 64 = 228 and a widget of
// 228 + 16 + 16 = 260.
QSize CapsuleButton::sizeHint() const
{
    const QFontMetrics metrics(font());
    const int iconWidth = icon().isNull() ? 0 : iconSize().width() + iconSpacing;
    const QSize capsule(iconWidth + metrics.horizontalAdvance(text()) + 2 * look_.horizontalSpace,
        metrics.height() + 2 * look_.verticalSpace);
    return capsule.grownBy(shadowMargins());
}

// Clicks on the shadow margins or outside the rounded ends don't count. The test uses the capsule
// at rest, so the click area doesn't shrink while the button is drawn smaller.
bool CapsuleButton::hitButton(const QPoint& position) const
{
    return capsule(capsuleRect()).contains(QPointF(position));
}

QImage CapsuleButton::shadowImage(qreal ratio) const
{
    // Allocated in device pixels: a 260 by 80 widget at ratio 2 needs 520 by 160. The painter is
    // scaled by the same ratio, so the drawing below can stay in widget coordinates.
    QImage image(size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image is handed to the blur, so no painter
        // is still active on it.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(ratio, ratio);
        painter.setPen(Qt::NoPen);
        const QColor blue = themeColor(ThemeColor::blue, palette());
        painter.setBrush(withOpacity(blue, isDown() ? pressedShadowOpacity : shadowOpacity));
        painter.drawPath(capsule(capsuleRect().translated(0, shadowDrop)));
    }
    // The blur works on device pixels, so the radius grows with the ratio: 16 at ratio 2 becomes
    // 32. The ratio is set on the result only afterwards, which makes drawImage show it at the
    // widget's size.
    QImage blurred = blurredImage(image, (isDown() ? pressedShadowRadius : shadowRadius) * ratio);
    blurred.setDevicePixelRatio(ratio);
    return blurred;
}

void CapsuleButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A disabled button is faded as the platform fades controls.
    if (!isEnabled())
        painter.setOpacity(disabledOpacity);
    const QRectF box = capsuleRect();
    // The pointer may leave a held button without a release: the scale
    // follows the down state whatever changed it.
    followPress();
    // Scaling about the capsule's centre keeps it in place while it shrinks. The transform stays
    // on for the rest of the painting, so shadow, focus ring, icon and title shrink together.
    if (const qreal scale = pressScale(); scale != 1) {
        painter.translate(box.center());
        painter.scale(scale, scale);
        painter.translate(-box.center());
    }
    if (look_.hasShadow) {
        const qreal ratio = devicePixelRatioF();
        // The blurred picture is kept between paints, since a spring repaints many times with the
        // same shadow. A new size, down state or pixel ratio makes a new one.
        if (shadow_.isNull() || shadowSize_ != size() || shadowIsPressed_ != isDown()
            || shadow_.devicePixelRatio() != ratio) {
            shadow_ = shadowImage(ratio);
            shadowSize_ = size();
            shadowIsPressed_ = isDown();
        }
        painter.drawImage(QPointF(0, 0), shadow_);
    }

    const QPainterPath shape = capsule(box);
    // A fixed gradient wins over a theme gradient. Theme colours are resolved against the palette
    // on each paint, and with neither given the list is empty and the material fill below is used.
    QList<QColor> colors
        = look_.fixedGradient.isEmpty() ? resolvedColors(look_.themeGradient, palette()) : look_.fixedGradient;
    if (look_.isTextWhite)
        colors = fillUnderTitle(colors, Qt::white, font());
    painter.setPen(Qt::NoPen);
    if (colors.isEmpty()) {
        painter.setBrush(materialFill(palette()));
        painter.drawPath(shape);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(hairline(palette(), 0.12), 1));
        // Half a unit inward, so the border, one unit wide and centred on its path, stays within
        // the capsule's edge.
        painter.drawPath(capsule(box.adjusted(0.5, 0.5, -0.5, -0.5)));
    } else {
        QLinearGradient gradient(box.topLeft(), box.topRight());
        // Spreads the colours evenly: three land at 0, 0.5 and 1. A single colour is put at 0,
        // since i / (size - 1) would divide by zero.
        for (qsizetype i = 0; i < colors.size(); ++i)
            gradient.setColorAt(colors.size() == 1 ? 0 : static_cast<qreal>(i) / static_cast<qreal>(colors.size() - 1),
                colors[i]);
        painter.setBrush(gradient);
        painter.drawPath(shape);
    }
    if (showsFocusRing(*this)) {
        // Round the capsule where the shadow's margins leave room for it,
        // else just inside its edge: a ring outside the widget is cut off.
        QRectF ring = box.adjusted(-2, -2, 2, 2);
        // Without a shadow the capsule fills the widget, so a ring 2 further out never fits and
        // goes inside. The big button's smallest margin is 6, which leaves room outside.
        if (!QRectF(rect()).contains(ring))
            ring = box.adjusted(1, 1, -1, -1);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(homeFocusRingColor(palette()), 2));
        painter.drawPath(capsule(ring));
    }
    QRectF label = box;
    if (!icon().isNull()) {
        // The icon leads the title; both are centred together.
        const QSize side = iconSize();
        const qreal textWidth = QFontMetricsF(font()).horizontalAdvance(text());
        // With a capsule centred at 60, an icon 16 wide and a title 60 wide, the pair takes 16 + 5
        // + 60 = 81 and starts at 19.5. The title then starts at 40.5.
        const qreal left = box.center().x() - (side.width() + iconSpacing + textWidth) / 2;
        const QRect iconRect(QPoint(qRound(left), qRound(box.center().y() - side.height() / 2.0)), side);
        icon().paint(&painter, iconRect, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
        // Moving the left edge leaves the right one where it was, so the width has to be set after
        // it to make the box fit the title.
        label.setLeft(left + side.width() + iconSpacing);
        label.setWidth(textWidth + 1);
    }
    painter.setPen(look_.isTextWhite ? QColor(Qt::white) : themeColor(ThemeColor::primary, palette()));
    painter.setFont(font());
    painter.drawText(label, Qt::AlignCenter, text());
}

BigButton::BigButton(const QString& title, QWidget* parent)
    : CapsuleButton(title,
          { systemFont(21, QFont::Bold, FontDesign::rounded), true, 64, 16,
              { bigButtonStartColor(), bigButtonEndColor() }, {}, true, 0.96, true },
          parent)
{
}

// Both gradients are empty, which selects the translucent fill and hairline border. The spring
// flag is left at its default of false, so the press scale changes at once even after
// setPressMotion.
SoftButton::SoftButton(const QString& title, QWidget* parent)
    : CapsuleButton(title, { systemFont(16, QFont::DemiBold, FontDesign::rounded), false, 36, 10, {}, {}, false, 0.96 },
          parent)
{
}

PillButton::PillButton(const QString& title, const QList<ThemeColor>& colors, QWidget* parent)
    : CapsuleButton(title,
          { systemFont(15, QFont::DemiBold, FontDesign::rounded), true, 22, 8, {}, colors, false, 0.95, true },
          parent)
{
}

PlainTextButton::PlainTextButton(const QString& title, QWidget* parent)
    : QPushButton(title, parent)
{
    setFont(styleFont(TextStyle::body));
    setAccessibleName(title);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
}

QSize PlainTextButton::sizeHint() const
{
    const QFontMetrics metrics(font());
    return { metrics.horizontalAdvance(text()) + 16, metrics.height() + 4 };
}

void PlainTextButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QColor color = foregroundColor(*this, ThemeColor::secondary);
    if (isDown())
        color = withOpacity(color, 0.6);
    painter.setPen(color);
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignCenter, text());
    if (showsFocusRing(*this)) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(homeFocusRingColor(palette()), 2));
        painter.drawPath(capsule(QRectF(rect()).adjusted(1, 1, -1, -1)));
    }
}

} // namespace vexo::ui
