#include "app/ui/overview/OverviewPage.h"

#include "app/model/Texts.h"
#include "app/ui/kit/widgets/ActivitySpinner.h"
#include "app/ui/kit/widgets/Buttons.h"
#include "app/ui/kit/widgets/Card.h"
#include "app/ui/kit/widgets/InlineMessage.h"
#include "app/ui/kit/access/KeyboardScrolling.h"
#include "app/ui/kit/widgets/LeadingColumn.h"
#include "app/ui/kit/widgets/MetricTile.h"
#include "app/ui/kit/symbols/SymbolView.h"
#include "app/ui/kit/symbols/Symbols.h"
#include "app/ui/kit/widgets/TextLabel.h"
#include "app/ui/overview/OverviewCards.h"
#include "app/ui/overview/OverviewTileRules.h"
#include "app/ui/kit/widgets/TileGridLayout.h"

#include <QAction>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace vexo::ui::overview {
namespace {

constexpr int padding = 20;
constexpr int sectionSpacing = 16;
constexpr int headerSpacing = 16;
constexpr int headingSpacing = 4;

void showTile(MetricTile& tile, const TileContent& content)
{
    tile.setTitle(content.title);
    tile.setValue(content.value);
    tile.setCaption(content.caption);
    tile.setSystemImage(content.systemImage);
    tile.setProgress(content.progress);
    tile.setProgressDescription(content.progressDescription);
    tile.setTint(content.tint);
}

} // namespace

OverviewPage::OverviewPage(const UiServices& services, QWidget* parent)
    : QWidget(parent)
    , scrollArea_(new QScrollArea(this))
    , column_(new QVBoxLayout)
    , greeting_(new TextLabel(QString(), TextStyle::title2, ThemeColor::primary))
    , subtitle_(new TextLabel(QString(), TextStyle::callout, ThemeColor::secondary))
    , loading_(new ActivitySpinner(services, symbolSize(TextStyle::subheadline)))
    , refresh_(new QAction(symbolIcon(QStringLiteral("arrow.clockwise")), translated("Refresh"), this))
    , tileGrid_(new TileGridLayout)
    , cardsHost_(new QWidget)
    , cardsLayout_(new QVBoxLayout(cardsHost_))
{
    setObjectName(QStringLiteral("overview"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scrollArea_);
    QWidget* content = makeCentredColumn(*scrollArea_, maximumContentWidth, QStringLiteral("overview"));
    makeKeyboardScrollable(*scrollArea_, translated("Overview"));

    content->setLayout(column_);
    column_->setContentsMargins(padding, padding, padding, padding);
    column_->setSpacing(sectionSpacing);

    greeting_->setTextStyle(TextStyle::title2, QFont::DemiBold);
    greeting_->setObjectName(QStringLiteral("overview.greeting"));
    greeting_->setWrapsText(true);
    subtitle_->setObjectName(QStringLiteral("overview.subtitle"));
    subtitle_->setWrapsText(true);
    subtitle_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    loading_->setObjectName(QStringLiteral("overview.loading"));
    loading_->setAccessibleName(translated("Reading system information…"));
    // Refresh stands in the workspace's toolbar, at the primary-action place.
    refresh_->setObjectName(QStringLiteral("overview.refresh"));
    refresh_->setToolTip(translated("Read the system status again"));
    connect(refresh_, &QAction::triggered, this, &OverviewPage::refreshRequested);

    auto* headings = new QVBoxLayout;
    headings->setSpacing(headingSpacing);
    headings->addWidget(greeting_);
    headings->addWidget(subtitle_);
    auto* header = new QHBoxLayout;
    header->setSpacing(headerSpacing);
    header->addLayout(headings, 1);
    header->addWidget(loading_, 0, Qt::AlignTop | Qt::AlignRight);
    column_->addLayout(header);

    auto* tiles = new QWidget;
    tiles->setObjectName(QStringLiteral("overview.tiles"));
    tiles->setLayout(tileGrid_);
    const std::array<const char*, 6> tileNames { "health", "freeSpace", "memory", "cpu", "disk", "trash" };
    for (std::size_t index = 0; index < tiles_.size(); ++index) {
        tiles_[index] = new MetricTile(QString(), QString(), std::nullopt, QString(), std::nullopt, ThemeColor::accent);
        tiles_[index]->setObjectName(QStringLiteral("overview.tile.") + QLatin1String(tileNames[index]));
        tileGrid_->addWidget(tiles_[index]);
    }
    column_->addWidget(tiles);

    cardsHost_->setObjectName(QStringLiteral("overview.cards"));
    cardsLayout_->setContentsMargins(0, 0, 0, 0);
    cardsLayout_->setSpacing(sectionSpacing);
    column_->addWidget(cardsHost_);
    column_->addStretch(1);

    showHeader();
    showError();
    showTiles();
    rebuildCards();
}

void OverviewPage::setState(const OverviewState& state)
{
    const bool isNewStatus = state.status != state_.status;
    const bool isNewError = state.statusError != state_.statusError;
    state_ = state;
    showHeader();
    if (isNewError)
        showError();
    showTiles();
    if (isNewStatus)
        rebuildCards();
}

QList<Card*> OverviewPage::cards() const
{
    return cardsHost_->findChildren<Card*>();
}

int OverviewPage::tileColumns() const
{
    return tileGrid_->columnCount();
}

void OverviewPage::showHeader()
{
    greeting_->setText(greeting(state_.status));
    const std::optional<QString> description = subtitle(state_.status, state_.isLoadingStatus);
    subtitle_->setVisible(description.has_value());
    subtitle_->setText(description.value_or(QString()));
    loading_->setVisible(state_.isLoadingStatus);
    refresh_->setEnabled(canRefresh(state_.isLoadingStatus, state_.isRunning));
}

void OverviewPage::showError()
{
    delete error_;
    error_ = nullptr;
    if (!state_.statusError)
        return;
    error_ = new InlineMessage(InlineMessage::Kind::error, QStringLiteral("Could not read the system status"),
        state_.statusError, InlineMessage::Action { QStringLiteral("Try again"), [this] { emit refreshRequested(); } });
    error_->setObjectName(QStringLiteral("overview.statusError"));
    error_->actionButton()->setObjectName(QStringLiteral("overview.statusError.tryAgain"));
    // Under the header, above the tiles.
    column_->insertWidget(1, error_);
}

void OverviewPage::showTiles()
{
    const std::optional<SystemStatus>& status = state_.status;
    showTile(*tile(Tile::health), healthTile(status));
    showTile(*tile(Tile::freeSpace), freeSpaceTile(state_.freeSpaceBytes, state_.capacityBytes));
    showTile(*tile(Tile::memory), memoryTile(status));
    showTile(*tile(Tile::cpu), cpuTile(status));
    showTile(*tile(Tile::disk), diskTile(status));
    showTile(*tile(Tile::trash), trashTile(status));
}

// Cards are made anew for each snapshot, which the model replaces whole.
void OverviewPage::rebuildCards()
{
    while (QLayoutItem* item = cardsLayout_->takeAt(0)) {
        if (item->layout() != nullptr) {
            while (QLayoutItem* inner = item->layout()->takeAt(0)) {
                delete inner->widget();
                delete inner;
            }
        }
        delete item->widget();
        delete item;
    }

    const std::optional<SystemStatus>& status = state_.status;
    for (Card* card : { makeHeavyProcessesCard(alertRows(status)), makeHardwareCard(hardwareRows(status)),
             makeDisksCard(diskBlocks(status)),
             makeTopProcessesCard(processRows(status), processesAccessory(status)) }) {
        if (card != nullptr)
            cardsLayout_->addWidget(card);
    }

    auto* row = new QHBoxLayout;
    row->setSpacing(sectionSpacing);
    for (Card* card : { makeTemperatureCard(temperatureRows(status)), makeBatteryCard(batteryRows(status)),
             makeNetworkCard(interfaceBlocks(status)) }) {
        if (card != nullptr)
            row->addWidget(card, 1, Qt::AlignTop);
    }
    if (row->count() > 0)
        cardsLayout_->addLayout(row);
    else
        delete row;
    cardsHost_->setVisible(cardsLayout_->count() > 0);
}

} // namespace vexo::ui::overview
