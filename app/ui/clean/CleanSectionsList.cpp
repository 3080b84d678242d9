#include "app/ui/clean/CleanSectionsList.h"

#include "app/ui/clean/CleanRules.h"
#include "app/ui/clean/CleanSectionCard.h"
#include "app/ui/kit/widgets/TextLabel.h"

#include <QVBoxLayout>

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
    for (auto& [id, card] : cards_)
        card->setMotion(clock, reducesMotion);
}

void CleanSectionsList::showSections(
    const std::shared_ptr<const CleanReport>& report, const std::vector<ListedSection>& listed)
{
    std::map<Uuid, CleanSectionCard*> kept;
    std::vector<CleanSectionCard*> order;
    for (const ListedSection& section : listed) {
        const Uuid& id = report->sections.at(section.section).id;
        CleanSectionCard* card = nullptr;
        if (auto found = cards_.find(id); found != cards_.end()) {
            card = found->second;
            cards_.erase(found);
            card->setItems(report, section.section, section.items);
        } else {
            card = new CleanSectionCard(report, section.section, section.items, fileActions_, this);
            if (clock_ != nullptr)
                card->setMotion(*clock_, reducesMotion_);
        }
        kept.emplace(id, card);
        order.push_back(card);
    }
    // Sections no longer listed lose their cards, and with them their state.
    for (auto& [id, card] : cards_)
        delete card;
    cards_ = std::move(kept);
    order_ = std::move(order);

    for (int position = 0; position < static_cast<int>(order_.size()); ++position) {
        CleanSectionCard* card = order_[static_cast<std::size_t>(position)];
        if (column_->indexOf(card) != position) {
            column_->removeWidget(card);
            column_->insertWidget(position, card);
        }
        card->show();
    }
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
