/*
 * Shows one named symbol in a widget of fixed size. The setters store what to draw and ask for a
 * repaint; the colour is looked up from the widget's palette at each paint, so palette and enabled
 * state count then. The size helpers below match a symbol to the text beside it.
 */
#include "app/ui/kit/symbols/SymbolView.h"

#include "app/ui/kit/symbols/Symbols.h"

#include <QPainter>

#include <algorithm>

namespace vexo::ui {

SymbolView::SymbolView(const QString& name, int pixelSize, ThemeColor color, QWidget* parent)
    : QWidget(parent)
    , name_(name)
    , pixelSize_(pixelSize)
    , color_(color)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void SymbolView::setName(const QString& name)
{
    name_ = name;
    update();
}

void SymbolView::setColor(ThemeColor color, qreal opacity)
{
    color_ = color;
    opacity_ = opacity;
    update();
}

void SymbolView::setPixelSize(int pixelSize)
{
    pixelSize_ = pixelSize;
    // sizeHint() returns the pixel size, so the layout has to ask again.
    updateGeometry();
    update();
}

void SymbolView::setScale(qreal scale)
{
    if (scale == scale_)
        return;
    scale_ = scale;
    update();
}

void SymbolView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QColor color = foregroundColor(*this, color_, opacity_);
    const qreal side = pixelSize_ * scale_;
    const QRectF box(QPointF(0, 0), QSizeF(side, side));
    paintSymbol(painter, box.translated(QRectF(rect()).center() - box.center()), name_, color);
}

// A 13 px font gives 17 (16.9 rounded).
int symbolSize(TextStyle style) { return symbolSize(styleFont(style)); }

// Symbols beside text are a little taller than its capitals, like an icon
// set in the same line.
int symbolSize(const QFont& font) { return qRound(font.pixelSize() * 1.3); }

// Whole-number division: 13 px gives 26 / 5 = 5, and smaller fonts get the minimum of 4.
int symbolTextGap(const QFont& font) { return std::max(4, font.pixelSize() * 2 / 5); }

} // namespace vexo::ui
