#include "app/ui/overview/OverviewCards.h"

#include "app/ui/kit/widgets/Card.h"
#include "app/ui/kit/widgets/DetailRow.h"
#include "app/ui/kit/widgets/TextLabel.h"
#include "app/ui/overview/AlertRow.h"
#include "app/ui/overview/DiskBlock.h"
#include "app/ui/overview/InterfaceBlock.h"
#include "app/ui/overview/ProcessRow.h"

#include <QVBoxLayout>

namespace vexo::ui::overview {
namespace {

Card* makeCard(const char* title, const char* symbol, const char* name, int spacing)
{
    auto* card = new Card(QString::fromUtf8(title), QString::fromUtf8(symbol));
    card->setObjectName(QStringLiteral("overview.card.") + QLatin1String(name));
    card->contentLayout()->setSpacing(spacing);
    return card;
}

// One block per element of a list, or no card for an empty one.
template <typename Block, typename Content>
Card* makeListCard(
    const std::vector<Content>& contents, const char* title, const char* symbol, const char* name, int spacing)
{
    if (contents.empty())
        return nullptr;
    Card* card = makeCard(title, symbol, name, spacing);
    for (const Content& content : contents)
        card->contentLayout()->addWidget(new Block(content, card));
    return card;
}

Card* makeDetailCard(
    const std::optional<std::vector<DetailLine>>& rows, const char* title, const char* symbol, const char* name)
{
    if (!rows)
        return nullptr;
    Card* card = makeCard(title, symbol, name, 6);
    for (const DetailLine& row : *rows)
        card->contentLayout()->addWidget(new DetailRow(row.label, row.value, false, card));
    return card;
}

} // namespace

Card* makeHeavyProcessesCard(const std::vector<AlertRowContent>& rows)
{
    return makeListCard<AlertRow>(rows, "Heavy processes", "exclamationmark.triangle", "alerts", 8);
}

Card* makeHardwareCard(const std::optional<std::vector<DetailLine>>& rows)
{
    return makeDetailCard(rows, "Hardware", "desktopcomputer", "hardware");
}

Card* makeDisksCard(const std::vector<DiskBlockContent>& blocks)
{
    return makeListCard<DiskBlock>(blocks, "Disks", "externaldrive.connected.to.line.below", "disks", 12);
}

Card* makeTopProcessesCard(const std::vector<ProcessRowContent>& rows, const std::optional<QString>& accessory)
{
    Card* card = makeListCard<ProcessRow>(rows, "Top processes", "list.number", "processes", 6);
    if (card != nullptr && accessory) {
        auto* label = new TextLabel(*accessory, TextStyle::caption, ThemeColor::secondary);
        label->setObjectName(QStringLiteral("overview.card.processes.sampled"));
        card->setAccessory(label);
    }
    return card;
}

Card* makeTemperatureCard(const std::optional<std::vector<DetailLine>>& rows)
{
    return makeDetailCard(rows, "Temperature", "thermometer.medium", "temperature");
}

Card* makeBatteryCard(const std::optional<std::vector<DetailLine>>& rows)
{
    return makeDetailCard(rows, "Battery", "battery.75percent", "battery");
}

Card* makeNetworkCard(const std::vector<InterfaceBlockContent>& blocks)
{
    return makeListCard<InterfaceBlock>(blocks, "Network", "network", "network", 8);
}

} // namespace vexo::ui::overview
