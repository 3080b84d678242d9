/*
 * Shows the leftovers of the chosen application in one of three states, switching between a
 * spinner, a sentence and a list that are all built in the constructor. The whole state comes in
 * through present(), and what the user does leaves as signals; the card keeps just a copy of the
 * candidates, to tell whether its rows must be rebuilt. Ticks and the bundle toggle are written
 * with signals blocked, so showing a state is not reported as a user's choice.
 */
#include "app/ui/apps/LeftoversCard.h"

#include "app/model/Texts.h"
#include "app/ui/apps/LeftoverRow.h"
#include "app/ui/apps/RemovalChoiceRules.h"
#include "app/ui/apps/TintedButton.h"
#include "app/ui/kit/access/ReadingOrder.h"
#include "app/ui/kit/symbols/SymbolView.h"
#include "app/ui/kit/widgets/ActivitySpinner.h"
#include "app/ui/kit/widgets/Buttons.h"
#include "app/ui/kit/widgets/Divider.h"
#include "app/ui/kit/widgets/TextLabel.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vexo::ui::apps {
namespace {

constexpr int spacing = 10;
constexpr int spinnerSpacing = 8;
constexpr int rowVerticalInset = 2;

} // namespace

// The count, the two link buttons and the toggle are made without a parent. They become children
// of list_ once their layouts are attached to it, so hiding list_ hides them too.
LeftoversCard::LeftoversCard(const UiServices& services, QWidget* parent)
    : Card(QStringLiteral("Data left behind"), QStringLiteral("folder.badge.questionmark"), parent)
    , searching_(new QWidget(this))
    , nothingFound_(new TextLabel(translated("Nothing related to this application was found on disk."), TextStyle::body,
          ThemeColor::secondary, this))
    , list_(new QWidget(this))
    , count_(new TextLabel(QString(), TextStyle::callout, ThemeColor::secondary))
    , selectAll_(new TintedButton(
          translated("Select all"), TintedButton::Look::link, QStringLiteral("applications.selectAllButton")))
    , clear_(
          new TintedButton(translated("Clear"), TintedButton::Look::link, QStringLiteral("applications.clearButton")))
    , bundleToggle_(new QCheckBox(translated("Remove the application itself as well")))
    , rowsLayout_(new QVBoxLayout)
{
    setObjectName(QStringLiteral("applications.leftoversCard"));

    auto* searchingRow = new QHBoxLayout(searching_);
    searchingRow->setContentsMargins(0, 0, 0, 0);
    searchingRow->setSpacing(spinnerSpacing);
    searchingRow->addWidget(new ActivitySpinner(services, symbolSize(TextStyle::body), searching_));
    searchingRow->addWidget(
        new TextLabel(translated("Looking for related files…"), TextStyle::body, ThemeColor::secondary, searching_), 1);

    nothingFound_->setObjectName(QStringLiteral("applications.nothingFound"));
    // The member is declared as a QWidget, but the object is the TextLabel made in the initialiser
    // list, so the static cast holds.
    static_cast<TextLabel*>(nothingFound_)->setWrapsText(true);

    auto* countRow = new QHBoxLayout;
    countRow->setContentsMargins(0, 0, 0, 0);
    count_->setObjectName(QStringLiteral("applications.leftoverCount"));
    countRow->addWidget(count_);
    countRow->addStretch(1);
    countRow->addWidget(selectAll_);
    countRow->addWidget(clear_);
    connect(selectAll_, &QPushButton::clicked, this, &LeftoversCard::selectAllClicked);
    connect(clear_, &QPushButton::clicked, this, &LeftoversCard::clearClicked);

    nameControl(bundleToggle_, QStringLiteral("applications.bundleToggle"), bundleToggle_->text());
    // toggled, not clicked: a screen reader's Toggle action emits no click.
    connect(bundleToggle_, &QCheckBox::toggled, this, &LeftoversCard::includeApplicationBundleToggled);

    rowsLayout_->setContentsMargins(0, 0, 0, 0);
    rowsLayout_->setSpacing(spacing);
    auto* listLayout = new QVBoxLayout(list_);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->setSpacing(spacing);
    listLayout->addLayout(countRow);
    listLayout->addWidget(bundleToggle_);
    listLayout->addWidget(new Divider(Qt::Horizontal, list_));
    listLayout->addLayout(rowsLayout_);

    contentLayout()->addWidget(searching_);
    contentLayout()->addWidget(nothingFound_);
    contentLayout()->addWidget(list_);
    nothingFound_->hide();
    list_->hide();
}

void LeftoversCard::present(bool isSearching, const std::vector<LeftoverCandidate>& candidates,
    const std::set<std::string>& ticked, bool includeApplicationBundle, bool canIncludeApplicationBundle)
{
    // The search wins over the candidates: while it runs the spinner shows even if the list passed
    // in holds 5 entries. Afterwards 0 entries give the sentence and 1 or more the list.
    content_ = isSearching ? Content::searching : candidates.empty() ? Content::nothingFound : Content::candidates;
    searching_->setVisible(content_ == Content::searching);
    nothingFound_->setVisible(content_ == Content::nothingFound);
    list_->setVisible(content_ == Content::candidates);

    count_->setText(locationsFoundText(candidates.size()));
    {
        // Unblocked, setChecked would emit toggled and the card would report the model's own value
        // as a new choice. A wish to include a bundle that cannot be included shows as unticked.
        const QSignalBlocker blocker(bundleToggle_);
        bundleToggle_->setChecked(includeApplicationBundle && canIncludeApplicationBundle);
    }
    bundleToggle_->setEnabled(canIncludeApplicationBundle);
    // candidates_ starts empty, so a first empty list builds nothing. Rows that are kept get their
    // new ticks from the loop below.
    if (candidates != candidates_)
        rebuildRows(candidates, ticked);
    for (LeftoverRow* row : rows_)
        row->setTicked(ticked.contains(row->candidate().id()));
}

QString LeftoversCard::countText() const
{
    return count_->text();
}

// Gives null for an id without a row, so callers must check. The pointer lasts until the next
// rebuild, which deletes the rows.
LeftoverRow* LeftoversCard::row(const std::string& candidateID) const
{
    for (LeftoverRow* row : rows_) {
        if (row->candidate().id() == candidateID)
            return row;
    }
    return nullptr;
}

bool LeftoversCard::hasDividerAfter(const LeftoverRow* row) const
{
    return rowsWithDivider_.contains(const_cast<LeftoverRow*>(row));
}

void LeftoversCard::rebuildRows(const std::vector<LeftoverCandidate>& candidates, const std::set<std::string>& ticked)
{
    candidates_ = candidates;
    // Emptied before the widgets are deleted, so neither list is left with pointers to rows that
    // are gone.
    rows_.clear();
    rowsWithDivider_.clear();
    // takeAt hands over the layout item, and deleting that leaves its widget alive, so both are
    // deleted. The items are dividers as well as rows.
    while (QLayoutItem* item = rowsLayout_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const LeftoverCandidate& candidate : candidates_) {
        auto* row = new LeftoverRow(candidate, ticked.contains(candidate.id()), list_);
        row->setContentsMargins(0, rowVerticalInset, 0, rowVerticalInset);
        connect(row, &LeftoverRow::toggleRequested, this, &LeftoversCard::leftoverToggled);
        rowsLayout_->addWidget(row);
        rows_.append(row);
        // The prefix picks the free function over the member of the same name. Three candidates
        // with different paths get dividers after the first and second; a single one gets none.
        if (apps::hasDividerAfter(candidate, candidates_)) {
            rowsLayout_->addWidget(new Divider(Qt::Horizontal, list_));
            rowsWithDivider_.append(row);
        }
    }
    // A row's reason for being left alone is made after its size.
    orderChildrenAsSeen(*this);
}

} // namespace vexo::ui::apps
