#include "app/ui/history/HistoryHeader.h"

#include "app/model/Texts.h"
#include "app/ui/history/HistoryRules.h"
#include "app/ui/kit/access/AccessibleWidgets.h"
#include "app/ui/kit/symbols/Symbols.h"
#include "app/ui/kit/widgets/Buttons.h"
#include "app/ui/kit/widgets/ElidingLabel.h"
#include "app/ui/kit/widgets/HistoryLimitChoices.h"
#include "app/ui/kit/widgets/TextLabel.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace vexo::ui::history {
namespace {

constexpr int rowSpacing = 10;
constexpr int titleRowSpacing = 12;
constexpr int headingSpacing = 4;
constexpr int trailingSpacing = 6;
constexpr int pathSpacing = 2;
constexpr int minimumGap = 8;

} // namespace

HistoryHeader::HistoryHeader(QWidget* parent)
    : QWidget(parent)
    , counts_(new TextLabel(QString(), TextStyle::caption, ThemeColor::secondary))
    , openLogs_(makeButton(translated("Open the log folder"), QStringLiteral("history.openLogFolder")))
    , refresh_(new QAction(symbolIcon(QStringLiteral("arrow.clockwise")), translated("Refresh"), this))
    , limit_(new QComboBox)
    , paths_(new QWidget)
    , pathsLayout_(new QVBoxLayout(paths_))
{
    setObjectName(QStringLiteral("history.header"));
    auto* title = new TextLabel(translated("Cleanup history"), TextStyle::title3, ThemeColor::primary);
    title->setTextStyle(TextStyle::title3, QFont::DemiBold);
    title->setObjectName(QStringLiteral("history.title"));
    auto* subtitle = new TextLabel(translated("Every cleanup and every deletion is recorded here, on this Mac."),
        TextStyle::callout, ThemeColor::secondary);
    subtitle->setWrapsText(true);
    auto* headings = new QVBoxLayout;
    headings->setSpacing(headingSpacing);
    headings->addWidget(title);
    headings->addWidget(subtitle);

    counts_->setObjectName(QStringLiteral("history.counts"));
    setControlSize(openLogs_, ControlSize::small);
    auto* trailing = new QVBoxLayout;
    trailing->setSpacing(trailingSpacing);
    trailing->addWidget(counts_, 0, Qt::AlignRight);
    trailing->addWidget(openLogs_, 0, Qt::AlignRight);

    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(titleRowSpacing);
    titleRow->addLayout(headings, 1);
    titleRow->addSpacing(minimumGap);
    titleRow->addLayout(trailing);
    // Refresh stands in the workspace's toolbar, at the primary-action place.
    refresh_->setObjectName(QStringLiteral("history.refresh"));

    auto* showTheLast = new TextLabel(translated("Show the last"), TextStyle::caption, ThemeColor::secondary);
    // A screen reader names the picker by its label.
    showTheLast->setBuddy(limit_);
    namePicker(limit_, QStringLiteral("history.limit"), showTheLast->text());
    for (int choice : historyLimitChoices)
        limit_->addItem(limitEntryText(choice), choice);
    // Nothing is marked until the model's limit is shown.
    limit_->setCurrentIndex(-1);
    setControlSize(limit_, ControlSize::small);
    limit_->setFixedWidth(limitPickerWidth);
    auto* reload = new TextLabel(translated("Reload to apply"), TextStyle::caption2, ThemeColor::tertiary);
    auto* limitRow = new QHBoxLayout;
    limitRow->setSpacing(rowSpacing);
    limitRow->addWidget(showTheLast);
    limitRow->addWidget(limit_);
    limitRow->addWidget(reload);
    limitRow->addStretch(1);

    paths_->setObjectName(QStringLiteral("history.logPaths"));
    pathsLayout_->setContentsMargins(0, 0, 0, 0);
    pathsLayout_->setSpacing(pathSpacing);
    paths_->hide();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(rowSpacing);
    column->addLayout(titleRow);
    column->addLayout(limitRow);
    column->addWidget(paths_);

    connect(refresh_, &QAction::triggered, this, &HistoryHeader::refreshRequested);
    connect(openLogs_, &QPushButton::clicked, this, &HistoryHeader::openLogFolderRequested);
    connect(limit_, &QComboBox::activated, this,
        [this](int index) { emit limitChosen(historyLimitChoices[static_cast<std::size_t>(index)]); });
}

void HistoryHeader::setCounts(const QString& counts)
{
    counts_->setText(counts);
}

void HistoryHeader::setLimit(int limit)
{
    showHistoryLimit(*limit_, limit);
}

void HistoryHeader::setLogPathLines(const std::vector<QString>& lines)
{
    while (QLayoutItem* item = pathsLayout_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const QString& line : lines) {
        // A long path is shortened in the middle; copying gives it whole.
        auto* label = new ElidingLabel(line, TextStyle::caption2, ThemeColor::secondary);
        label->setTextStyle(TextStyle::caption2, QFont::Normal, FontDesign::monospaced);
        label->setElideMode(Qt::ElideMiddle);
        pathsLayout_->addWidget(label);
    }
    paths_->setVisible(!lines.empty());
}

void HistoryHeader::setRefreshEnabled(bool enabled)
{
    refresh_->setEnabled(enabled);
}

QStringList HistoryHeader::logPathLines() const
{
    QStringList lines;
    for (const ElidingLabel* label : paths_->findChildren<ElidingLabel*>(Qt::FindDirectChildrenOnly))
        lines.append(label->text());
    return lines;
}

} // namespace vexo::ui::history
