#include "app/ui/kit/widgets/AppIconView.h"

#include "app/platform/AppIcons.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>

namespace vexo::ui {
namespace {

// The tile's corners follow the usual application icon shape, and it leaves
// a margin inside its square as icons do.
constexpr qreal cornerFraction = 0.225;
constexpr qreal insetFraction = 0.06;
constexpr qreal letterFraction = 0.5;

QString initialOf(const QString& name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return {};
    // A letter made of two UTF-16 units stays whole.
    const qsizetype length = trimmed.at(0).isHighSurrogate() && trimmed.size() > 1 ? 2 : 1;
    return trimmed.left(length).toUpper();
}

} // namespace

void paintGenericAppIcon(
    QPainter& painter, const QRectF& rect, const QString& name, const QPalette& palette, ThemeColor tint)
{
    const qreal side = std::min(rect.width(), rect.height());
    const QRectF square(rect.center().x() - side / 2, rect.center().y() - side / 2, side, side);
    const qreal inset = side * insetFraction;
    const QRectF tile = square.adjusted(inset, inset, -inset, -inset);

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor colour = themeColor(tint, palette);
    QLinearGradient fill(tile.topLeft(), tile.bottomLeft());
    fill.setColorAt(0, colour.lighter(125));
    fill.setColorAt(1, colour.darker(115));
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawPath(continuousRoundedRect(tile, tile.width() * cornerFraction));
    painter.setFont(systemFont(tile.height() * letterFraction, QFont::DemiBold, FontDesign::rounded));
    painter.setPen(Qt::white);
    painter.drawText(tile, Qt::AlignCenter, initialOf(name));
    painter.restore();
}

AppIconView::AppIconView(const AppIcons& icons, InstalledApp app, int pixelSize, QWidget* parent)
    : QWidget(parent)
    , icons_(icons)
    , app_(std::move(app))
    , pixelSize_(pixelSize)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void AppIconView::setTint(ThemeColor tint)
{
    tint_ = tint;
    update();
}

void AppIconView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!icons_.paintIcon(painter, QRectF(rect()), app_, isEnabled()))
        paintGenericAppIcon(painter, QRectF(rect()), QString::fromStdString(app_.name), palette(), tint_);
}

} // namespace vexo::ui
