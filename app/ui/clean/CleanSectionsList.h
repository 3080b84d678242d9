#pragma once

#include "app/ui/clean/CleanFilter.h"
#include "core/report/CleanReport.h"

#include <QWidget>

#include <memory>
#include <vector>

class QVBoxLayout;

namespace vexo {
class FileActionsService;
}

namespace vexo::ui {

class AnimationClock;
class CleanSectionCard;
class TextLabel;

// The report's listed sections, one card each in the report's order, or the
// empty text when none is listed. A card keeps its open or closed state as
// long as its section stays listed; a section listed again gets a new card,
// which starts open, and so does every section of a new report.
class CleanSectionsList final : public QWidget {
    Q_OBJECT

public:
    explicit CleanSectionsList(FileActionsService& fileActions, QWidget* parent = nullptr);

    void showSections(const std::shared_ptr<const CleanReport>& report, const std::vector<ListedSection>& listed);

    // In the order shown.
    std::vector<CleanSectionCard*> cards() const;
    // Null while cards are listed.
    TextLabel* emptyText() const;

    // The clock the cards' rows unfold on.
    void setMotion(const AnimationClock& clock, bool reducesMotion);

private:
    FileActionsService& fileActions_;
    const AnimationClock* clock_ = nullptr;
    bool reducesMotion_ = true;
    QVBoxLayout* column_;
    TextLabel* empty_;
    // What the cards show.
    std::shared_ptr<const CleanReport> report_;
    std::vector<CleanSectionCard*> order_;
};

} // namespace vexo::ui
