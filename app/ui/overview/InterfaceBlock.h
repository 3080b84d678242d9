#pragma once

#include "app/ui/overview/OverviewCardRules.h"

#include <QWidget>

namespace vexo::ui {
class TextLabel;
}

namespace vexo::ui::overview {

// One network interface: its name over its address and rates.
class InterfaceBlock final : public QWidget {
    Q_OBJECT

public:
    explicit InterfaceBlock(const InterfaceBlockContent& content, QWidget* parent = nullptr);

    TextLabel* nameLabel() const { return name_; }
    // Null when not shown.
    TextLabel* addressLabel() const { return address_; }
    TextLabel* ratesLabel() const { return rates_; }

private:
    TextLabel* name_;
    TextLabel* address_ = nullptr;
    TextLabel* rates_ = nullptr;
};

} // namespace vexo::ui::overview
