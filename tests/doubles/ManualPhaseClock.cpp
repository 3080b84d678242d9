#include "doubles/ManualPhaseClock.h"

#include <algorithm>
#include <iterator>

namespace vexo::ui {

void ManualPhaseClock::after(double delay, QObject* context, std::function<void()> action)
{
    pending_.push_back({ now_ + std::max(0.0, delay), context, std::move(action) });
}

void ManualPhaseClock::advance(double seconds)
{
    now_ += seconds;
    // An action may schedule another, so take the due ones out first.
    std::stable_sort(pending_.begin(), pending_.end(), [](const Pending& a, const Pending& b) { return a.due < b.due; });
    std::vector<Pending> due;
    const auto firstLater = std::find_if(pending_.begin(), pending_.end(), [this](const Pending& p) { return p.due > now_; });
    std::move(pending_.begin(), firstLater, std::back_inserter(due));
    pending_.erase(pending_.begin(), firstLater);
    for (Pending& item : due) {
        if (item.context)
            item.action();
    }
}

} // namespace vexo::ui
