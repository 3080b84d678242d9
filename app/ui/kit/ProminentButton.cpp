#include "app/ui/kit/ProminentButton.h"

#include "app/ui/kit/Theme.h"

#include <QPainter>

namespace vexo::ui {
namespace {

constexpr int horizontalPadding = 14;
constexpr int verticalPadding = 6;
constexpr qreal cornerRadius = 6;
constexpr int iconSpacing = 5;

} // namespace

ProminentButton::ProminentButton(const QString& title, QWidget* parent)
    : QPushButton(title, parent)
{
    setAccessibleName(title);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
}

int ProminentButton::iconWidth() const
{
    return icon().isNull() ? 0 : iconSize().width() + iconSpacing;
}

QSize ProminentButton::sizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    return { iconWidth() + metrics.horizontalAdvance(text()) + 2 * horizontalPadding,
        metrics.height() + 2 * verticalPadding };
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
    // The icon and the title, centred together.
    const int textWidth = fontMetrics().horizontalAdvance(text());
    const int left = (width() - iconWidth() - textWidth) / 2;
    if (!icon().isNull()) {
        const QSize side = iconSize();
        icon().paint(&painter, QRect(QPoint(left, (height() - side.height()) / 2), side), Qt::AlignCenter,
            isEnabled() ? QIcon::Normal : QIcon::Disabled);
    }
    painter.setPen(isEnabled() ? QColor(Qt::white) : withOpacity(QColor(Qt::white), 0.7));
    painter.setFont(font());
    painter.drawText(QRect(left + iconWidth(), 0, textWidth, height()), Qt::AlignCenter, text());
}

} // namespace vexo::ui
