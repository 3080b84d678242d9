#include "app/ui/history/HistoryPage.h"

#include "app/model/Texts.h"
#include "app/ui/history/HistoryCards.h"
#include "app/ui/history/HistoryHeader.h"
#include "app/ui/history/HistoryRules.h"
#include "app/ui/kit/access/KeyboardScrolling.h"
#include "app/ui/kit/widgets/ActivitySpinner.h"
#include "app/ui/kit/widgets/Card.h"
#include "app/ui/kit/widgets/InlineMessage.h"
#include "app/ui/kit/widgets/LeadingColumn.h"
#include "app/ui/kit/widgets/TextLabel.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace vexo::ui::history {
namespace {

constexpr int padding = 20;
constexpr int sectionSpacing = 16;
constexpr int loadingSpacing = 10;
constexpr int spinnerSide = 16;

// Where the error banner goes: after the header card.
constexpr int errorPosition = 1;

Card* makeLoadingCard(const UiServices& services)
{
    auto* card = new Card(QStringLiteral("Reading history"), QStringLiteral("hourglass"));
    card->setObjectName(QStringLiteral("history.loading"));
    auto* spinner = new ActivitySpinner(services, spinnerSide);
    auto* text = new TextLabel(translated("Reading the operation log…"), TextStyle::callout, ThemeColor::secondary);
    auto* row = new QHBoxLayout;
    row->setSpacing(loadingSpacing);
    row->addWidget(spinner, 0, Qt::AlignVCenter);
    row->addWidget(text, 0, Qt::AlignVCenter);
    row->addStretch(1);
    card->contentLayout()->addLayout(row);
    card->hide();
    return card;
}

} // namespace

HistoryPage::HistoryPage(const UiServices& services, QWidget* parent)
    : QWidget(parent)
    , scrollArea_(new QScrollArea(this))
    , column_(new QVBoxLayout)
    , header_(new HistoryHeader)
    , loading_(makeLoadingCard(services))
    , sessions_(new HistorySessionsCard)
    , deletions_(new HistoryDeletionsCard)
{
    setObjectName(QStringLiteral("history"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scrollArea_);
    QWidget* content = makeLeadingColumn(*scrollArea_, maximumContentWidth, QStringLiteral("history"));
    makeKeyboardScrollable(*scrollArea_, translated("History"));
    scrollArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    content->setLayout(column_);
    column_->setContentsMargins(padding, padding, padding, padding);
    column_->setSpacing(sectionSpacing);

    auto* headerCard = new Card;
    headerCard->setObjectName(QStringLiteral("history.headerCard"));
    headerCard->contentLayout()->addWidget(header_);
    column_->addWidget(headerCard);
    column_->addWidget(loading_);
    column_->addWidget(sessions_);
    column_->addWidget(deletions_);
    column_->addStretch(1);

    connect(header_, &HistoryHeader::refreshRequested, this, &HistoryPage::refreshRequested);
    connect(header_, &HistoryHeader::openLogFolderRequested, this, &HistoryPage::openLogFolderRequested);
    connect(header_, &HistoryHeader::limitChosen, this, &HistoryPage::limitChosen);
    setHistory(std::nullopt);
}

void HistoryPage::setHistory(const std::optional<ActivityHistory>& history)
{
    header_->setCounts(countsText(history));
    header_->setLogPathLines(logPathLines(history ? history->logs : std::nullopt));
    static const std::vector<ActivityHistory::Session> noSessions;
    static const std::vector<ActivityHistory::Deletion> noDeletions;
    sessions_->setSessions(history && history->sessions ? *history->sessions : noSessions);
    deletions_->setDeletions(history && history->deletions ? *history->deletions : noDeletions);
}

void HistoryPage::setHistoryError(const std::optional<QString>& error)
{
    if (error_ && error && error_->shownMessage() == translated(*error))
        return;
    delete error_;
    if (!error)
        return;
    error_ = new InlineMessage(InlineMessage::Kind::warning, QStringLiteral("History could not be read"), *error,
        InlineMessage::Action { QStringLiteral("Show output"), [this] { emit showOutputRequested(); } });
    error_->setObjectName(QStringLiteral("history.error"));
    error_->actionButton()->setObjectName(QStringLiteral("history.error.showOutput"));
    column_->insertWidget(errorPosition, error_);
}

void HistoryPage::setLoading(bool isLoading)
{
    isLoading_ = isLoading;
    loading_->setVisible(isLoading);
    updateRefresh();
}

void HistoryPage::setRunning(bool isRunning)
{
    isRunning_ = isRunning;
    updateRefresh();
}

void HistoryPage::setHistoryLimit(int limit)
{
    header_->setLimit(limit);
}

void HistoryPage::updateRefresh()
{
    header_->setRefreshEnabled(!isLoading_ && !isRunning_);
}

} // namespace vexo::ui::history
