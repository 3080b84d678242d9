#pragma once

#include "app/ui/kit/widgets/Card.h"
#include "core/report/CleanReport.h"

namespace vexo::ui {

// "Protected from cleaning": the report's protection summary and patterns,
// for a report that carries them.
class CleanProtectionCard final : public Card {
    Q_OBJECT

public:
    explicit CleanProtectionCard(const CleanReport& report, QWidget* parent = nullptr);

    // Only a report with a protection summary or patterns has the card.
    static bool isShown(const CleanReport& report);
};

} // namespace vexo::ui
