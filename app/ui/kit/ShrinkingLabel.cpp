#include "app/ui/kit/ShrinkingLabel.h"

#include "app/ui/kit/AccessibleWidgets.h"
#include "app/ui/kit/TextFitting.h"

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
    setAccessibleName(text_);
}

void ShrinkingLabel::setText(const QString& text)
{
    text_ = text;
    setAccessibleName(text_);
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

QSize ShrinkingLabel::sizeHint() const { return { fontMetrics().horizontalAdvance(text_) + 1, fontMetrics().height() }; }

QSize ShrinkingLabel::minimumSizeHint() const { return { fontMetrics().height(), fontMetrics().height() }; }

void ShrinkingLabel::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        updateGeometry();
}

void ShrinkingLabel::paintEvent(QPaintEvent*)
{
    const ShrunkLine line = shrinkToFit(text_, font(), minimumScale_, contentsRect().width());
    QFont drawn = font();
    drawn.setPixelSize(line.pixelSize);
    QPainter painter(this);
    const QColor color = foregroundColor(*this, color_, opacity_);
    painter.setPen(color);
    painter.setFont(drawn);
    // Smaller text keeps the baseline of the full-size text.
    const QFontMetrics full(font());
    const QFontMetrics small(drawn);
    const QRect area = contentsRect();
    const int baseline = area.top() + (area.height() - full.height()) / 2 + full.ascent();
    int x = area.left();
    const int width = small.horizontalAdvance(line.text);
    if (alignment_ & Qt::AlignRight)
        x = area.right() + 1 - width;
    else if (alignment_ & Qt::AlignHCenter)
        x = area.left() + (area.width() - width) / 2;
    painter.drawText(QPoint(x, baseline), line.text);
}

} // namespace vexo::ui
