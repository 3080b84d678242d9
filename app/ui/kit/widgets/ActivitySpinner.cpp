#include "app/ui/kit/widgets/ActivitySpinner.h"

#include "app/ui/kit/style/Theme.h"

#include <QPainter>

#include <cmath>

namespace vexo::ui {
namespace {

constexpr int spokeCount = 12;
constexpr double turnSeconds = 1.0;
// The faintest spoke keeps this much of the colour.
constexpr qreal faintestOpacity = 0.2;

} // namespace

ActivitySpinner::ActivitySpinner(const UiServices& services, int pixelSize, QWidget* parent)
    : QWidget(parent)
    , services_(services)
    , pixelSize_(pixelSize)
    , timeline_(new AnimationTimeline(this, services.reducesMotion()))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

bool ActivitySpinner::isAnimating() const { return timeline_->isTicking(); }

void ActivitySpinner::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal side = std::min(width(), height());
    const QPointF centre = QRectF(rect()).center();
    const qreal outer = side / 2;
    const qreal inner = outer * 0.45;
    const qreal thickness = std::max(1.5, side / 9);
    // The brightest spoke is the one the clock points at; a still spinner
    // shows the first position.
    const double turns = services_.reducesMotion() ? 0 : services_.clock().now() / turnSeconds;
    const int leading = static_cast<int>(std::floor((turns - std::floor(turns)) * spokeCount)) % spokeCount;
    const QColor base = foregroundColor(*this, ThemeColor::secondary, 1);
    for (int spoke = 0; spoke < spokeCount; ++spoke) {
        const int behind = (leading - spoke + spokeCount) % spokeCount;
        const qreal opacity = 1 - (1 - faintestOpacity) * behind / (spokeCount - 1);
        QPen pen(withOpacity(base, opacity), thickness, Qt::SolidLine, Qt::RoundCap);
        painter.setPen(pen);
        const double angle = 2 * M_PI * spoke / spokeCount - M_PI / 2;
        const QPointF direction(std::cos(angle), std::sin(angle));
        painter.drawLine(centre + direction * (inner + thickness / 2), centre + direction * (outer - thickness / 2));
    }
}

} // namespace vexo::ui
