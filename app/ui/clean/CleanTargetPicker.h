#pragma once

#include "app/ui/kit/widgets/Card.h"

#include <map>
#include <string>
#include <vector>

class QPushButton;

namespace vexo {
class AppModel;
}

namespace vexo::ui {

class AnimationClock;
class CheckRow;
class TextLabel;
class Unfolding;

// "What to clean": one line that counts the selected kinds of files and,
// unfolded, every target grouped by category, the shared system locations
// behind their toggle, and "Recommended selection". The selection is the
// model's: each box acts on it at once, and the boxes are set again from the
// model's signals, never written back. The whole card is disabled during a run.
class CleanTargetPicker final : public Card {
    Q_OBJECT

public:
    explicit CleanTargetPicker(AppModel& model, QWidget* parent = nullptr);

    bool isExpanded() const { return isExpanded_; }
    // The checklist unfolds and folds over 0.15 s once the picker has a clock.
    void setExpanded(bool expanded);
    void setMotion(const AnimationClock& clock, bool reducesMotion);
    Unfolding* unfolding() const { return unfolding_; }

    QString summaryText() const;
    QPushButton* chooseButton() const { return choose_; }
    QWidget* checklist() const { return checklist_; }
    CheckRow* systemToggle() const { return systemToggle_; }
    QPushButton* recommendedButton() const { return recommended_; }
    // Null for an id the catalog does not have.
    CheckRow* row(const std::string& targetID) const;

private:
    QWidget* makeChecklist();
    // The user's click on "Shared system files".
    void chooseSystemLocations(bool on);
    void updateSelection();
    void updateSystemLocations();
    void updateRunning();

    AppModel& model_;
    bool isExpanded_ = false;
    TextLabel* summary_;
    QPushButton* choose_;
    QWidget* checklist_;
    Unfolding* unfolding_ = nullptr;
    CheckRow* systemToggle_ = nullptr;
    QPushButton* recommended_ = nullptr;
    // Every target's row, and which of them are administrator rows.
    std::map<std::string, CheckRow*> rows_;
    std::vector<CheckRow*> administratorRows_;
};

} // namespace vexo::ui
