#include "app/ui/clean/CleanSectionsList.h"

#include "app/ui/clean/CleanRules.h"
#include "app/ui/clean/CleanSectionCard.h"
#include "app/ui/kit/widgets/TextLabel.h"

#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace vexo::ui {
namespace {

constexpr int spacing = 16;

} // namespace

CleanSectionsList::CleanSectionsList(FileActionsService& fileActions, QWidget* parent)
    : QWidget(parent)
    , fileActions_(fileActions)
    , column_(new QVBoxLayout(this))
    , empty_(new TextLabel(QString(), TextStyle::callout, ThemeColor::secondary, this))
{
    setObjectName(QStringLiteral("clean.sections"));
    empty_->setObjectName(QStringLiteral("clean.sectionsEmpty"));
    empty_->setWrapsText(true);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(spacing);
    column_->addWidget(empty_);
}

void CleanSectionsList::setMotion(const AnimationClock& clock, bool reducesMotion)
{
    clock_ = &clock;
    reducesMotion_ = reducesMotion;
    for (CleanSectionCard* card : order_)
        card->setMotion(clock, reducesMotion);
}

void CleanSectionsList::showSections(
    const std::shared_ptr<const CleanReport>& report, const std::vector<ListedSection>& listed)
{
    // A card is known by its section's name, so the next report of the same
    // kinds keeps the cards and changes only what they say: every card made
    // anew is more for a screen reader to take in at a run's end. A new
    // report still opens every card, so a closed one is made anew.
    const bool isNewReport = report != report_;
    report_ = report;
    std::vector<CleanSectionCard*> previous = std::move(order_);
    order_.clear();
    for (const ListedSection& section : listed) {
        const std::string& name = report->sections.at(section.section).name;
        const auto kept = std::find_if(previous.begin(), previous.end(), [&](const CleanSectionCard* card) {
            return card != nullptr && card->sectionName() == name && (!isNewReport || card->isExpanded());
        });
        CleanSectionCard* card = nullptr;
        if (kept != previous.end()) {
            card = std::exchange(*kept, nullptr);
            card->setItems(report, section.section, section.items);
        } else {
            card = new CleanSectionCard(report, section.section, section.items, fileActions_, this);
            if (clock_ != nullptr)
                card->setMotion(*clock_, reducesMotion_);
        }
        order_.push_back(card);
    }
    // Sections no longer listed lose their cards, and with them their state.
    for (CleanSectionCard* card : previous)
        delete card;

    for (int position = 0; position < static_cast<int>(order_.size()); ++position) {
        CleanSectionCard* card = order_[static_cast<std::size_t>(position)];
        if (column_->indexOf(card) != position) {
            column_->removeWidget(card);
            column_->insertWidget(position, card);
        }
        card->show();
    }
    // Its text only when it shows: a screen reader is told of every one.
    if (order_.empty())
        empty_->setText(emptySectionsText(*report));
    empty_->setVisible(order_.empty());
}

std::vector<CleanSectionCard*> CleanSectionsList::cards() const
{
    return order_;
}

TextLabel* CleanSectionsList::emptyText() const
{
    return order_.empty() ? empty_ : nullptr;
}

} // namespace vexo::ui
