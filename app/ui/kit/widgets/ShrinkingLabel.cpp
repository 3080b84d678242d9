/*
 * Draws one line of text, fitted to the current width each time it is painted or queried. No
 * fitted size or string is stored: shrinkToFit works them out from the full-size font, the minimum
 * scale and the contents width, so a resize needs no extra handling. The setters record a value
 * and ask for a repaint; a new text also renews the accessible name and the size hints. During a
 * fade the old and new texts are painted over each other.
 */
#include "app/ui/kit/widgets/ShrinkingLabel.h"

#include "app/ui/kit/access/AccessibleChanges.h"
#include "app/ui/kit/access/AccessibleWidgets.h"
#include "app/ui/kit/text/TextFitting.h"

#include <QEvent>
#include <QPainter>

namespace vexo::ui {

ShrinkingLabel::ShrinkingLabel(const QString& text, const QFont& font, QWidget* parent)
    : QWidget(parent)
    , text_(text)
{
    setAccessibleRole(this, QAccessible::StaticText);
    setFont(font);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setAccessibleNameIfChanged(this, text_);
}

void ShrinkingLabel::setText(const QString& text)
{
    text_ = text;
    setAccessibleNameIfChanged(this, text_);
    updateGeometry();
    update();
}

void ShrinkingLabel::setMinimumScale(qreal scale)
{
    minimumScale_ = scale;
    update();
}

void ShrinkingLabel::setColor(ThemeColor color, qreal opacity)
{
    color_ = color;
    opacity_ = opacity;
    update();
}

void ShrinkingLabel::setAlignment(Qt::Alignment alignment)
{
    alignment_ = alignment;
    update();
}

int ShrinkingLabel::displayedPixelSize() const
{
    return shrinkToFit(text_, font(), minimumScale_, contentsRect().width()).pixelSize;
}

QString ShrinkingLabel::displayedText() const
{
    return shrinkToFit(text_, font(), minimumScale_, contentsRect().width()).text;
}

// A pixel above and below: accents and descenders reach past the font's
// ascent and descent at small sizes.
QSize ShrinkingLabel::sizeHint() const
{
    return { fontMetrics().horizontalAdvance(text_) + 1, fontMetrics().height() + 2 };
}

// The width is just one line height, so a layout may make the label much narrower than its text
// and leave the rest to the fitting.
QSize ShrinkingLabel::minimumSizeHint() const { return { fontMetrics().height(), fontMetrics().height() + 2 }; }

void ShrinkingLabel::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Both size hints are measured with the font, so the layout has to ask for them again.
    if (event->type() == QEvent::FontChange)
        updateGeometry();
}

void ShrinkingLabel::fadeToText(
    const QString& text, const AnimationClock& clock, bool reducesMotion, const MotionCurve& curve)
{
    if (text == text_)
        return;
    // The fade needs the old text, so it must start before setText replaces text_. The test above
    // keeps an unchanged text from starting a fade to itself.
    fade_.start(this, text_, clock, reducesMotion, curve);
    setText(text);
}

void ShrinkingLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (fade_.isFading()) {
        // At progress 0.25 the old text is drawn at opacity 0.75 and the new one at 0.25. Without
        // a fade the new text is drawn at the painter's full opacity.
        const double progress = fade_.progress();
        painter.setOpacity(1 - progress);
        paintText(painter, fade_.previous());
        painter.setOpacity(progress);
    }
    paintText(painter, text_);
}

void ShrinkingLabel::paintText(QPainter& painter, const QString& text) const
{
    const ShrunkLine line = shrinkToFit(text, font(), minimumScale_, contentsRect().width());
    // The shrunk size goes on a copy. Setting it on the widget would change the size hints and
    // make the next fit start from the smaller font.
    QFont drawn = font();
    drawn.setPixelSize(line.pixelSize);
    painter.setPen(foregroundTextColor(*this, color_, opacity_));
    painter.setFont(drawn);
    // Smaller text keeps the baseline of the full-size text.
    const QFontMetrics full(font());
    const QFontMetrics small(drawn);
    const QRect area = contentsRect();
    // With a 20 pixel area and a full font of height 16 and ascent 12, the baseline lies 2 + 12 =
    // 14 below the top, whatever size is drawn.
    const int baseline = area.top() + (area.height() - full.height()) / 2 + full.ascent();
    int x = area.left();
    const int width = small.horizontalAdvance(line.text);
    // QRect::right() is the last pixel inside, hence the 1: in an area from 0 of width 100, a 30
    // wide text starts at 99 + 1 - 30 = 70.
    if (alignment_ & Qt::AlignRight)
        x = area.right() + 1 - width;
    else if (alignment_ & Qt::AlignHCenter)
        x = area.left() + (area.width() - width) / 2;
    painter.drawText(QPoint(x, baseline), line.text);
}

} // namespace vexo::ui
