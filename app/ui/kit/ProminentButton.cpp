#include "app/ui/kit/ProminentButton.h"

#include "app/ui/kit/Theme.h"

#include <QPainter>

namespace vexo::ui {
namespace {

constexpr int horizontalPadding = 14;
constexpr int verticalPadding = 6;
constexpr qreal cornerRadius = 6;

} // namespace

ProminentButton::ProminentButton(const QString& title, QWidget* parent)
    : QPushButton(title, parent)
{
    setAccessibleName(title);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
}

QSize ProminentButton::sizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    return { metrics.horizontalAdvance(text()) + 2 * horizontalPadding, metrics.height() + 2 * verticalPadding };
}

void ProminentButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = themeColor(ThemeColor::accent, palette());
    if (isDown())
        fill = fill.darker(120);
    if (!isEnabled())
        fill = withOpacity(fill, 0.4);
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawPath(continuousRoundedRect(box, cornerRadius));
    if (hasFocus()) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(withOpacity(fill, 0.5), 2));
        painter.drawPath(continuousRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius + 1));
    }
    painter.setPen(isEnabled() ? QColor(Qt::white) : withOpacity(QColor(Qt::white), 0.7));
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignCenter, text());
}

} // namespace vexo::ui
