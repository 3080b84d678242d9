#pragma once

#include "app/ui/home/PhaseClock.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <vector>

namespace vexo::ui {

// The test double: time moves only with advance(), which runs the actions
// that fall due, in order.
class ManualPhaseClock final : public PhaseClock {
public:
    double seconds() const override { return now_; }
    void after(double delay, QObject* context, std::function<void()> action) override;
    void advance(double seconds);
    std::size_t pendingCount() const { return pending_.size(); }

private:
    struct Pending {
        double due;
        QPointer<QObject> context;
        std::function<void()> action;
    };
    double now_ = 0;
    std::vector<Pending> pending_;
};

} // namespace vexo::ui
