#pragma once

#include "app/ui/kit/widgets/Card.h"
#include "core/report/CleanReport.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class QMenu;

namespace vexo {
class FileActionsService;
}

namespace vexo::ui {

class AnimationClock;
class CleanRowDelegate;
class CleanSectionModel;
class FullHeightListView;
class SectionHeaderButton;
class Unfolding;

// One section of the report: a card headed by a button with its name, the
// number of listed items and its planned amount, which opens and closes it,
// and, while open, its notes and listed items as rows of one list. It starts
// open.
class CleanSectionCard final : public Card {
    Q_OBJECT

public:
    CleanSectionCard(std::shared_ptr<const CleanReport> report, std::size_t section, std::vector<std::size_t> items,
        FileActionsService& fileActions, QWidget* parent = nullptr);

    // The rows listed now (the items that pass the filters), of this report
    // or of a new one with a section of the same name.
    void setItems(std::shared_ptr<const CleanReport> report, std::size_t section, std::vector<std::size_t> items);

    const Uuid& sectionID() const { return sectionID_; }
    const std::string& sectionName() const { return sectionName_; }
    bool isExpanded() const { return isExpanded_; }
    // The rows unfold and fold over 0.15 s once the card has a clock.
    void setExpanded(bool expanded);
    void setMotion(const AnimationClock& clock, bool reducesMotion);
    Unfolding* unfolding() const { return unfolding_; }

    SectionHeaderButton* headerButton() const { return header_; }
    FullHeightListView* rowList() const { return rows_; }
    CleanSectionModel* rowModel() const { return model_; }
    // The planned amount in the header; empty at 0.
    QString plannedText() const;

    // The context menu of a row: "Show in Finder" and "Copy path" for an item
    // with a path, then "Copy line"; null for a row that is no item.
    QMenu* makeRowMenu(int row, QWidget* parent) const;

private:
    void showRowMenu(const QPoint& position);

    FileActionsService& fileActions_;
    Uuid sectionID_;
    std::string sectionName_;
    bool isExpanded_ = true;
    SectionHeaderButton* header_;
    CleanSectionModel* model_;
    CleanRowDelegate* delegate_;
    FullHeightListView* rows_;
    Unfolding* unfolding_;
};

} // namespace vexo::ui
