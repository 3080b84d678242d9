#pragma once

#include "app/ui/home/HomeRules.h"
#include "app/ui/kit/MetricTile.h"

namespace vexo::ui {

// One statistics tile of the home face: the kit's tile in the home's look
// (tinted title, large rounded value, translucent surface, caption on the
// bottom edge, always 132 high).
class StatCard : public MetricTile {
    Q_OBJECT

public:
    explicit StatCard(const StatCardContent& content, QWidget* parent = nullptr);

    void setContent(const StatCardContent& content);
    const StatCardContent& content() const { return content_; }

    static constexpr int fixedHeight = 132;
    static Style homeStyle();

private:
    StatCardContent content_;
};

} // namespace vexo::ui
