#pragma once

#include "app/ui/overview/OverviewCardRules.h"

#include <QWidget>

namespace vexo::ui {
class ElidingLabel;
class TextLabel;
} // namespace vexo::ui

namespace vexo::ui::overview {

// One "Top processes" line: the name on one line, then the CPU share and the
// memory in a column of fixed width, so the figures line up from row to row.
class ProcessRow final : public QWidget {
    Q_OBJECT

public:
    explicit ProcessRow(const ProcessRowContent& content, QWidget* parent = nullptr);

    ElidingLabel* nameLabel() const { return name_; }
    TextLabel* cpuLabel() const { return cpu_; }
    TextLabel* memoryLabel() const { return memory_; }

    static constexpr int memoryColumnWidth = 80;

private:
    ElidingLabel* name_;
    TextLabel* cpu_;
    TextLabel* memory_;
};

} // namespace vexo::ui::overview
