#pragma once

#include "app/ui/overview/OverviewCardRules.h"

#include <QWidget>

namespace vexo::ui {
class CapsuleBadge;
class ProportionBar;
class TextLabel;
} // namespace vexo::ui

namespace vexo::ui::overview {

// One volume in the "Disks" card: its name (with an "external" badge) and
// usage, a bar of the used share, and a line of facts.
class DiskBlock final : public QWidget {
    Q_OBJECT

public:
    explicit DiskBlock(const DiskBlockContent& content, QWidget* parent = nullptr);

    TextLabel* nameLabel() const { return name_; }
    // Null for a disk that is not external.
    CapsuleBadge* externalBadge() const { return badge_; }
    TextLabel* usageLabel() const { return usage_; }
    ProportionBar* bar() const { return bar_; }
    // The facts shown, in order.
    QStringList facts() const;

private:
    TextLabel* name_;
    CapsuleBadge* badge_ = nullptr;
    TextLabel* usage_;
    ProportionBar* bar_;
    QList<TextLabel*> facts_;
};

} // namespace vexo::ui::overview
