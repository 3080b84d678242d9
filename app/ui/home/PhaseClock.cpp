#include "app/ui/home/PhaseClock.h"

#include <QTimer>

#include <cmath>

namespace vexo::ui {

void SteadyPhaseClock::after(double delay, QObject* context, std::function<void()> action)
{
    const auto milliseconds = static_cast<int>(std::ceil(std::max(0.0, delay) * 1000));
    QTimer::singleShot(milliseconds, context, std::move(action));
}

} // namespace vexo::ui
