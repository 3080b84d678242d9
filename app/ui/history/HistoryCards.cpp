/*
 * Fills two history cards, one for sessions and one for deletions, each with a model, a list over
 * it and a text for when there is nothing to list. New data goes into the model first; then either
 * the list or the text is made visible, not both. The deletions card also passes what is typed in
 * its filter field to the model and chooses again after each change.
 */
#include "app/ui/history/HistoryCards.h"

#include "app/model/Texts.h"
#include "app/ui/history/HistoryDeletionRow.h"
#include "app/ui/history/HistoryListModels.h"
#include "app/ui/history/HistoryListView.h"
#include "app/ui/history/HistorySessionRow.h"
#include "app/ui/kit/widgets/Buttons.h"
#include "app/ui/kit/widgets/TextLabel.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace vexo::ui::history {
namespace {

// Made without a parent; the card's content layout gives it one when it is added.
TextLabel* emptyText(const QString& objectName)
{
    auto* label = new TextLabel(QString(), TextStyle::callout, ThemeColor::secondary);
    label->setObjectName(objectName);
    label->setWrapsText(true);
    return label;
}

} // namespace

HistorySessionsCard::HistorySessionsCard(QWidget* parent)
    : Card(QStringLiteral("Cleanup sessions"), QStringLiteral("clock.arrow.circlepath"), parent)
    , model_(new HistorySessionsModel(this))
    , list_(new HistoryListView([this](int row) { return copyActions(model_->row(row)); }))
    , empty_(emptyText(QStringLiteral("history.sessions.empty")))
{
    setObjectName(QStringLiteral("history.sessions"));
    list_->setObjectName(QStringLiteral("history.sessions.list"));
    letContentCarryTitle(list_);
    // setItemDelegate takes no ownership, so the list is also the delegate's parent and deletes
    // it.
    list_->setItemDelegate(new HistorySessionRow(list_));
    list_->setModel(model_);
    empty_->setText(emptySessionsText());
    contentLayout()->addWidget(empty_);
    contentLayout()->addWidget(list_);
    // Starts the card in its empty state. This comes after both widgets are in the layout: made
    // visible without a parent, either would open as a window of its own.
    setSessions({});
}

void HistorySessionsCard::setSessions(const std::vector<ActivityHistory::Session>& sessions)
{
    model_->setSessions(sessions);
    empty_->setVisible(sessions.empty());
    list_->setVisible(!sessions.empty());
}

HistoryDeletionsCard::HistoryDeletionsCard(QWidget* parent)
    : Card(QStringLiteral("Deleted items"), QStringLiteral("trash.slash"), parent)
    , model_(new HistoryDeletionsModel(this))
    , list_(new HistoryListView([this](int row) { return copyActions(model_->row(row)); }))
    , empty_(emptyText(QStringLiteral("history.deletions.empty")))
    , filter_(new QLineEdit)
{
    setObjectName(QStringLiteral("history.deletions"));
    list_->setObjectName(QStringLiteral("history.deletions.list"));
    list_->setAccessibleName(translated("Deleted items"));
    list_->setItemDelegate(new HistoryDeletionRow(list_));
    list_->setModel(model_);

    nameControl(filter_, QStringLiteral("history.filter"), translated("Filter paths"));
    filter_->setPlaceholderText(translated("Filter paths"));
    setControlSize(filter_, ControlSize::small);
    filter_->setFixedWidth(filterFieldWidth);
    setAccessory(filter_);
    connect(filter_, &QLineEdit::textChanged, this, [this](const QString& typed) {
        model_->setFilter(typed);
        showRows();
    });

    contentLayout()->addWidget(empty_);
    contentLayout()->addWidget(list_);
    showRows();
}

void HistoryDeletionsCard::setDeletions(const std::vector<ActivityHistory::Deletion>& deletions)
{
    model_->setDeletions(deletions);
    showRows();
}

// Two counts tell the cases apart: with rowCount 0 and totalCount 12 the empty text is asked for
// with true, with both at 0 it is asked for with false.
void HistoryDeletionsCard::showRows()
{
    const bool isEmpty = model_->rowCount() == 0;
    empty_->setText(emptyDeletionsText(model_->totalCount() > 0));
    empty_->setVisible(isEmpty);
    list_->setVisible(!isEmpty);
}

} // namespace vexo::ui::history
