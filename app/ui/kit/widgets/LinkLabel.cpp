#include "app/ui/kit/widgets/LinkLabel.h"

#include "app/ui/kit/style/FocusRing.h"

#include <QPainter>
#include <QStyleOption>

namespace vexo::ui {
namespace {

// Room round the text for the ring, so it never lies on the letters.
constexpr int horizontalRoom = 6;
constexpr int verticalRoom = 3;
constexpr qreal ringRadius = 6;

} // namespace

LinkLabel::LinkLabel(QWidget* parent)
    : QLabel(parent)
{
    setContentsMargins(horizontalRoom, verticalRoom, horizontalRoom, verticalRoom);
}

void LinkLabel::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    QStyleOption option;
    option.initFrom(this);
    if (!showsFocusRing(option))
        return;
    QPainter painter(this);
    paintFocusRing(painter, QRectF(rect()), ringRadius, palette());
}

} // namespace vexo::ui
