#include "app/ui/apps/ApplicationIcon.h"

#include "app/ui/kit/Theme.h"

#include <QLinearGradient>
#include <QPainter>

namespace vexo::ui::apps {
namespace {

// The tile's corners follow the platform's application icon shape.
constexpr qreal cornerFraction = 0.225;
// The tile leaves a margin, as icons do inside their square.
constexpr qreal insetFraction = 0.06;
constexpr qreal letterFraction = 0.5;

QString initialOf(const InstalledApp& app)
{
    const QString name = QString::fromStdString(app.name).trimmed();
    if (name.isEmpty())
        return {};
    // A letter made of two UTF-16 units stays whole.
    const qsizetype length = name.at(0).isHighSurrogate() && name.size() > 1 ? 2 : 1;
    return name.left(length).toUpper();
}

} // namespace

void paintApplicationIcon(QPainter& painter, const QRectF& rect, const InstalledApp& app, const QPalette& palette)
{
    const qreal side = std::min(rect.width(), rect.height());
    const QRectF square(rect.center().x() - side / 2, rect.center().y() - side / 2, side, side);
    const QRectF tile
        = square.adjusted(side * insetFraction, side * insetFraction, -side * insetFraction, -side * insetFraction);

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor tint = themeColor(app.isSystemOwned ? ThemeColor::gray : ThemeColor::accent, palette);
    QLinearGradient fill(tile.topLeft(), tile.bottomLeft());
    fill.setColorAt(0, tint.lighter(125));
    fill.setColorAt(1, tint.darker(115));
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawPath(continuousRoundedRect(tile, tile.width() * cornerFraction));

    QFont font = systemFont(tile.height() * letterFraction, QFont::DemiBold, FontDesign::rounded);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(tile, Qt::AlignCenter, initialOf(app));
    painter.restore();
}

ApplicationIconView::ApplicationIconView(const InstalledApp& app, int pixelSize, QWidget* parent)
    : QWidget(parent)
    , app_(app)
    , pixelSize_(pixelSize)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ApplicationIconView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintApplicationIcon(painter, QRectF(rect()), app_, palette());
}

} // namespace vexo::ui::apps
