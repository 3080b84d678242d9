#pragma once

#include "app/ui/overview/OverviewCardRules.h"

#include <QWidget>

namespace vexo::ui {
class TextLabel;
}

namespace vexo::ui::overview {

// One "Heavy processes" line: the process, its CPU share and how long, and
// the notice at the trailing edge, wrapping there when it is long.
class AlertRow final : public QWidget {
    Q_OBJECT

public:
    explicit AlertRow(const AlertRowContent& content, QWidget* parent = nullptr);

    TextLabel* nameLabel() const { return name_; }
    TextLabel* messageLabel() const { return message_; }

private:
    TextLabel* name_;
    TextLabel* message_;
};

} // namespace vexo::ui::overview
