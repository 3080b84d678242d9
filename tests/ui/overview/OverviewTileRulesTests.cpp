/*
 * Checks the rules that turn a SystemStatus and the volume's byte counts into what the Overview
 * shows, without building a widget. A test fills in just the fields that a rule reads, calls the
 * function and compares the returned TileContent, text or column count. Most tables sit on both
 * sides of a threshold, since tints are chosen from the exact figure while the text shows a
 * rounded one. Missing input is tested at several depths: no status, a status without the part,
 * and a part without the figure.
 */
#include "ui/overview/QStringPrinting.h"
#include "ui/overview/StatusFixture.h"

#include "app/ui/overview/OverviewTileRules.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <string>

#include <cmath>
#include <limits>

namespace vexo::ui::overview {
namespace {

using uitest::fixtureStatus;
using uitest::made;

// The text expected in place of a figure that is missing.
const QString dash = QStringLiteral("—");

// Builds a CPU part in which nullopt leaves a figure unknown, so that a test can take away one
// load average or the core count by itself.
SystemStatus::CPU cpuWith(std::optional<double> usage, std::optional<double> load1, std::optional<double> load5,
    std::optional<double> load15, std::optional<std::int64_t> cores)
{
    SystemStatus::CPU cpu;
    cpu.usage = usage;
    cpu.load1 = load1;
    cpu.load5 = load5;
    cpu.load15 = load15;
    cpu.coreCount = cores;
    return cpu;
}

// The message is set only along with a score, so a status without a score has nothing to offer as
// a caption either.
SystemStatus withHealth(std::optional<std::int64_t> score)
{
    SystemStatus status;
    status.healthScore = score;
    if (score)
        status.healthScoreMessage = "Everything looks fine.";
    return status;
}

TEST(OverviewTileRulesTest, HealthIsGreenFrom75OrangeFrom50RedBelow)
{
    // Pairs around both limits: 75 is still green and 74 orange, 50 is still orange and 49 red.
    // The ends, 0 and 100, show that a score of zero is a real value and not a missing one.
    const std::tuple<std::optional<std::int64_t>, const char*, ThemeColor> cases[] = {
        { 100, "100", ThemeColor::green },
        { 75, "75", ThemeColor::green },
        { 74, "74", ThemeColor::orange },
        { 50, "50", ThemeColor::orange },
        { 49, "49", ThemeColor::red },
        { 0, "0", ThemeColor::red },
    };
    for (const auto& [score, value, tint] : cases) {
        SCOPED_TRACE(*score);
        const TileContent tile = healthTile(withHealth(score));
        EXPECT_EQ(tile.value, QLatin1String(value));
        EXPECT_EQ(tile.tint, tint);
        // Exact equality works here because the expected value comes from dividing the same whole
        // number by 100, for example 75 / 100 = 0.75.
        EXPECT_EQ(tile.progress, static_cast<double>(*score) / 100);
        EXPECT_EQ(tile.caption, QStringLiteral("Everything looks fine."));
    }
}

TEST(OverviewTileRulesTest, HealthWithoutScoreShowsADashGreenWithoutBarOrCaption)
{
    // The two ways of having no score, no status at all and a status without one, must give the
    // same tile. Green is the resting tint, so a missing score does not look like a bad one.
    for (const std::optional<SystemStatus>& status : { std::optional<SystemStatus>(), std::optional(withHealth({})) }) {
        const TileContent tile = healthTile(status);
        EXPECT_EQ(tile.title, QStringLiteral("Health"));
        EXPECT_EQ(tile.systemImage, QStringLiteral("heart.text.square"));
        EXPECT_EQ(tile.value, dash);
        EXPECT_EQ(tile.tint, ThemeColor::green);
        EXPECT_EQ(tile.progress, std::nullopt);
        EXPECT_EQ(tile.caption, std::nullopt);
    }
}

TEST(OverviewTileRulesTest, MemoryTurnsOrangeAbove85)
{
    // The limit itself is not orange: 85 keeps the accent and 85.1 changes, though both read
    // "85%". The tint must therefore be chosen before the percentage is rounded.
    const std::tuple<double, const char*, ThemeColor> cases[] = {
        { 0, "0%", ThemeColor::accent },
        { 42.5, "42%", ThemeColor::accent }, // "%.0f" rounds a tie to even
        { 85, "85%", ThemeColor::accent },
        { 85.1, "85%", ThemeColor::orange },
        { 99.6, "100%", ThemeColor::orange },
    };
    for (const auto& [percent, value, tint] : cases) {
        SCOPED_TRACE(percent);
        SystemStatus status;
        status.memory = made<SystemStatus::Memory>([&](auto& memory) {
            // Used and total stay at one half in all the cases, while the percentage varies. The
            // value, bar and tint thus have to come from usedPercent, and the caption alone from
            // the byte counts.
            memory.used = 8'000'000'000;
            memory.total = 16'000'000'000;
            memory.usedPercent = percent;
        });
        const TileContent tile = memoryTile(status);
        EXPECT_EQ(tile.value, QLatin1String(value));
        EXPECT_EQ(tile.tint, tint);
        EXPECT_DOUBLE_EQ(*tile.progress, percent / 100);
        EXPECT_EQ(tile.caption, QStringLiteral("8 GB of 16 GB"));
    }
}

TEST(OverviewTileRulesTest, MemoryWithMissingFigures)
{
    // The initialisers follow the order title, value, caption, systemImage, progress, tint and
    // progressDescription. Comparing whole tiles also catches a field that was set when it should
    // be empty.
    EXPECT_EQ(memoryTile(std::nullopt),
        (TileContent { QStringLiteral("Memory"), dash, std::nullopt, QStringLiteral("memorychip"), std::nullopt,
            ThemeColor::accent, std::nullopt }));
    SystemStatus status;
    // A used size of 0 is shown as a dash, like the total that was not set. Having the memory part
    // at all is what brings the caption, so it reads "— of —" and not nothing.
    status.memory = made<SystemStatus::Memory>([](auto& memory) { memory.used = 0; });
    EXPECT_EQ(memoryTile(status),
        (TileContent { QStringLiteral("Memory"), dash, QStringLiteral("— of —"), QStringLiteral("memorychip"),
            std::nullopt, ThemeColor::accent, std::nullopt }));
}

TEST(OverviewTileRulesTest, CpuTurnsOrangeAbove85AndCaptionsLoadElseCores)
{
    SystemStatus status;
    // With all three averages and a core count present, the load wins the caption. A usage of
    // exactly 85 is still below the orange range.
    status.cpu = cpuWith(85, 1, 2, 3, 8);
    TileContent tile = cpuTile(status);
    EXPECT_EQ(tile.value, QStringLiteral("85%"));
    EXPECT_EQ(tile.tint, ThemeColor::accent);
    EXPECT_EQ(tile.caption, QStringLiteral("load 1.00 / 2.00 / 3.00"));

    status.cpu->usage = 85.1;
    // One missing average is enough to give up the load caption, as a partial list of three could
    // be misread. The core count takes its place.
    status.cpu->load15.reset();
    tile = cpuTile(status);
    EXPECT_EQ(tile.tint, ThemeColor::orange);
    EXPECT_EQ(tile.caption, QStringLiteral("8 cores"));

    // With neither loads nor cores left there is no caption, and without usage the value, bar and
    // tint go back to their resting state.
    status.cpu->coreCount.reset();
    status.cpu->usage.reset();
    tile = cpuTile(status);
    EXPECT_EQ(tile.value, dash);
    EXPECT_EQ(tile.caption, std::nullopt);
    EXPECT_EQ(tile.progress, std::nullopt);
    EXPECT_EQ(tile.tint, ThemeColor::accent);
    EXPECT_EQ(cpuTile(std::nullopt).caption, std::nullopt);
}

TEST(OverviewTileRulesTest, CpuCaptionRoundsEachAverageToTwoPlaces)
{
    // 0.005 is no tie: the nearest double lies slightly above it, so two places give 0.01. 12.3456
    // rounds to 12.35, and 0.1 is padded to 0.10.
    EXPECT_EQ(cpuCaption(cpuWith(std::nullopt, 0.005, 12.3456, 0.1, std::nullopt)),
        QStringLiteral("load 0.01 / 12.35 / 0.10"));
    // The third average is missing, so the cores are shown, and a single one takes the singular
    // form.
    EXPECT_EQ(cpuCaption(cpuWith(std::nullopt, 1, 2, std::nullopt, 1)), QStringLiteral("1 core"));
}

TEST(OverviewTileRulesTest, DiskTurnsOrangeAbove90)
{
    const std::tuple<std::optional<double>, const char*, ThemeColor> cases[] = {
        { 12.4, "12% used", ThemeColor::accent },
        { 90, "90% used", ThemeColor::accent },
        { 90.1, "90% used", ThemeColor::orange },
        { std::nullopt, "—", ThemeColor::accent },
    };
    for (const auto& [percent, value, tint] : cases) {
        SCOPED_TRACE(percent.value_or(-1));
        SystemStatus status;
        status.disks = std::vector<SystemStatus::Disk> { made<SystemStatus::Disk>([&](auto& disk) {
            disk.mount = "/";
            // Used and total are always known here, yet the last case expects a dash. A missing
            // percentage is thus not worked out from the byte counts.
            disk.used = 90'000'000'000;
            disk.total = 100'000'000'000;
            disk.usedPercent = percent;
        }) };
        const TileContent tile = diskTile(status);
        EXPECT_EQ(tile.title, QStringLiteral("/"));
        EXPECT_EQ(tile.value, QString::fromUtf8(value));
        EXPECT_EQ(tile.tint, tint);
        EXPECT_EQ(tile.progress.has_value(), percent.has_value());
        EXPECT_EQ(tile.caption, QStringLiteral("90 GB of 100 GB"));
    }
}

TEST(OverviewTileRulesTest, DiskTileWithoutDiskOrMountIsTheStartupDisk)
{
    const TileContent none = diskTile(SystemStatus {});
    EXPECT_EQ(none,
        (TileContent { QStringLiteral("Startup disk"), dash, std::nullopt, QStringLiteral("externaldrive"),
            std::nullopt, ThemeColor::accent, std::nullopt }));

    SystemStatus status;
    // A device name does not stand in for a missing mount point, so the title falls back. The used
    // size is left unset and gives the dash, and 2,000 bytes make 2 KB because units count in
    // thousands.
    status.disks = std::vector<SystemStatus::Disk> { made<SystemStatus::Disk>([](auto& disk) {
        disk.device = "data";
        disk.total = 2'000;
        disk.usedPercent = 50;
    }) };
    const TileContent unnamed = diskTile(status);
    EXPECT_EQ(unnamed.title, QStringLiteral("Startup disk"));
    EXPECT_EQ(unnamed.value, QStringLiteral("50% used"));
    EXPECT_EQ(unnamed.caption, QStringLiteral("— of 2 KB"));
}

TEST(OverviewTileRulesTest, ThePrimaryDiskIsTheFirstNotKnownToBeExternal)
{
    // Makes a disk with just the two fields this rule is tested on. A nullopt for external means
    // that it is not known where the disk sits.
    const auto disk = [](const char* mount, std::optional<bool> external) {
        return made<SystemStatus::Disk>([&](auto& disk) {
            disk.mount = mount;
            disk.external = external;
        });
    };
    // Only a disk known to be external is passed over, so an unknown one is chosen as readily as
    // an internal one, and the earliest match wins. If all are external the first is taken, and an
    // empty list gives no disk.
    const std::pair<std::vector<SystemStatus::Disk>, std::optional<std::string>> cases[] = {
        { { disk("/a", true), disk("/b", false), disk("/c", false) }, "/b" },
        { { disk("/a", true), disk("/b", std::nullopt) }, "/b" },
        { { disk("/a", true), disk("/b", true) }, "/a" },
        { {}, std::nullopt },
    };
    for (const auto& [disks, expected] : cases) {
        SystemStatus status;
        status.disks = disks;
        const std::optional<SystemStatus::Disk> primary = primaryDisk(status);
        EXPECT_EQ(primary ? primary->mount : std::nullopt, expected);
    }
    EXPECT_EQ(primaryDisk(SystemStatus {}), std::nullopt);
    EXPECT_EQ(primaryDisk(std::nullopt), std::nullopt);
}

TEST(OverviewTileRulesTest, FreeSpaceIsOrangeBelowATenthOfTheCapacity)
{
    // The bar draws the free share and says so ("10% free"): the home face's
    // draws the used one.
    const std::tuple<std::optional<qint64>, std::optional<qint64>, const char*, std::optional<const char*>,
        std::optional<double>, ThemeColor, std::optional<const char*>>
        cases[] = {
            { 100'000'000'000, 1'000'000'000'000, "100 GB", "of 1 TB on the system disk", 0.1, ThemeColor::green,
                "10% free" },
            { 99'999'999'999, 1'000'000'000'000, "100 GB", "of 1 TB on the system disk", 0.099999999999,
                ThemeColor::orange, "10% free" },
            { 500, 0, "500 bytes", "of — on the system disk", std::nullopt, ThemeColor::green, std::nullopt },
            { 500, std::nullopt, "500 bytes", std::nullopt, std::nullopt, ThemeColor::green, std::nullopt },
            { 0, 1'000, "—", "of 1 KB on the system disk", 0.0, ThemeColor::orange, "0% free" },
            { std::nullopt, 1'000, "—", "of 1 KB on the system disk", std::nullopt, ThemeColor::green, std::nullopt },
        };
    for (const auto& [free, capacity, value, caption, fraction, tint, share] : cases) {
        SCOPED_TRACE(value);
        // The tint follows the exact share: 99,999,999,999 of 1,000,000,000,000 is 0.099999999999,
        // which is below a tenth and orange, though the texts still say "100 GB" and "10% free". A
        // capacity of 0 gives no share, so there is no bar and the tile stays green. A free size
        // of 0 shows a dash but keeps its bar at 0.0.
        const TileContent tile = freeSpaceTile(free, capacity);
        EXPECT_EQ(tile.title, QStringLiteral("Free space"));
        EXPECT_EQ(tile.systemImage, QStringLiteral("internaldrive"));
        EXPECT_EQ(tile.value, QString::fromUtf8(value));
        // The texts are turned into QString first, because comparing two const char pointers would
        // compare addresses and not characters.
        EXPECT_EQ(tile.caption, caption ? std::optional(QString::fromUtf8(*caption)) : std::nullopt);
        // Asserted so that the dereference below happens only when both sides hold a fraction.
        ASSERT_EQ(tile.progress.has_value(), fraction.has_value());
        if (fraction) {
            EXPECT_DOUBLE_EQ(*tile.progress, *fraction);
        }
        EXPECT_EQ(tile.tint, tint);
        EXPECT_EQ(tile.progressDescription, share ? std::optional(QString::fromUtf8(*share)) : std::nullopt);
    }
}

TEST(OverviewTileRulesTest, TrashShowsOnlyTheTrashSize)
{
    SystemStatus status;
    // A purgeable figure on the system disk never stands in for the Trash.
    status.disks = std::vector<SystemStatus::Disk> { made<SystemStatus::Disk>([](auto& disk) {
        // A mounted disk with 7 GB purgeable is present in all the cases below, so a rule that
        // read that figure would show up in the tile's value.
        disk.mount = "/";
        disk.purgeable = 7'000'000'000;
    }) };
    // An emptied Trash says so; only an unknown size is a dash.
    const std::tuple<std::optional<std::uint64_t>, const char*, const char*> cases[] = {
        { 1'234'000'000, "1.23 GB", "Waiting to be emptied" },
        { 0, "Empty", "The Trash is empty" },
        { std::nullopt, "—", "Waiting to be emptied" },
    };
    for (const auto& [size, value, caption] : cases) {
        // The same status is reused, and the last case leaves the size unknown. The check of
        // trashApprox after the loop runs in that condition, so the flag alone changes the
        // caption.
        status.trashSize = size;
        EXPECT_EQ(trashTile(status),
            (TileContent { QStringLiteral("Trash"), QString::fromUtf8(value), QString::fromUtf8(caption),
                QStringLiteral("trash"), std::nullopt, ThemeColor::secondary, std::nullopt }));
    }
    EXPECT_EQ(trashTile(std::nullopt).value, dash);
    status.trashApprox = true;
    EXPECT_EQ(trashTile(status).caption, QStringLiteral("Approximate size"));
}

TEST(OverviewTileRulesTest, GreetingNamesTheHostAndItsUptime)
{
    EXPECT_EQ(greeting(std::nullopt), QStringLiteral("System overview"));
    SystemStatus status;
    // A status without a host still gets a general name, and the uptime is added to whichever name
    // is used. Without an uptime the separator goes as well.
    EXPECT_EQ(greeting(status), QStringLiteral("this computer"));
    status.uptime = "2d 3h";
    EXPECT_EQ(greeting(status), QStringLiteral("this computer — up 2d 3h"));
    status.host = "atelier";
    EXPECT_EQ(greeting(status), QStringLiteral("atelier — up 2d 3h"));
    status.uptime.reset();
    EXPECT_EQ(greeting(status), QStringLiteral("atelier"));
}

TEST(OverviewTileRulesTest, SubtitleJoinsTheKnownHardwareFacts)
{
    SystemStatus status = fixtureStatus();
    EXPECT_EQ(subtitle(status, false), QStringLiteral("Framework Laptop 13 · Linux 6.1.0 · AMD Ryzen 7 7840U"));
    // The loading flag is true in the next call but makes no difference, because known hardware
    // takes precedence over the reading message.
    status.hardware = made<SystemStatus::Hardware>([](auto& hardware) { hardware.model = "Framework Laptop 13"; });
    EXPECT_EQ(subtitle(status, true), QStringLiteral("Framework Laptop 13"));
    // The fields are set in another order than they are shown: the system version comes before the
    // processor. Leaving out the model leaves no separator in front.
    status.hardware = made<SystemStatus::Hardware>([](auto& hardware) {
        hardware.cpuModel = "AMD Ryzen 7 7840U";
        hardware.osVersion = "Linux 6.1.0";
    });
    EXPECT_EQ(subtitle(status, false), QStringLiteral("Linux 6.1.0 · AMD Ryzen 7 7840U"));
    // Hardware that is present but has no facts gives an empty text, while absent hardware gives
    // nullopt or, during loading, the reading message. Callers can thus tell the two apart.
    status.hardware = SystemStatus::Hardware {};
    EXPECT_EQ(subtitle(status, false), QString());

    status.hardware.reset();
    EXPECT_EQ(subtitle(status, true), QStringLiteral("Reading system information…"));
    EXPECT_EQ(subtitle(status, false), std::nullopt);
    EXPECT_EQ(subtitle(std::nullopt, true), QStringLiteral("Reading system information…"));
    EXPECT_EQ(subtitle(std::nullopt, false), std::nullopt);
}

TEST(OverviewTileRulesTest, AsManyColumnsAsFitTwoHundredWideTwelveApart)
{
    // A number n of columns needs n * 200 + (n - 1) * 12, so the count is (width + 12) / 212
    // rounded down: 411 gives 423 / 212 and one column, 412 gives exactly 2. Widths too small for
    // a single tile, even negative ones, still give 1, so a layout never has zero columns.
    const std::pair<int, int> cases[] = {
        { -50, 1 },
        { 0, 1 },
        { 199, 1 },
        { 411, 1 },
        { 412, 2 },
        { 623, 2 },
        { 624, 3 },
        { 836, 4 },
        { 960, 4 },
        { 1048, 5 },
    };
    for (const auto& [width, columns] : cases) {
        SCOPED_TRACE(width);
        EXPECT_EQ(tileColumns(width), columns);
    }
}

TEST(OverviewTileRulesTest, TilesFillEvenRows)
{
    // Expected columns for a number of tiles in a given width.
    struct Case {
        int count;
        int width;
        int columns;
    };
    // At 649 three columns fit, but four tiles would split into three and one, so two are used. At
    // 1129 five fit and the count stops at the four tiles there are. Five tiles at 836 go three
    // and two, not four and one. With no tiles there is nothing to balance, and the four that fit
    // are kept.
    const Case cases[] = {
        { 4, 649, 2 }, // Storage at a 920 wide window: two and two, not three and one
        { 4, 729, 2 },
        { 4, 836, 4 },
        { 4, 1129, 4 },
        { 6, 836, 3 },
        { 6, 1048, 3 },
        { 6, 1272, 6 },
        { 5, 836, 3 },
        { 1, 1000, 1 },
        { 0, 1000, 4 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " tiles at " + std::to_string(c.width));
        EXPECT_EQ(balancedTileColumns(c.count, c.width), c.columns);
    }
}

TEST(OverviewTileRulesTest, RefreshWaitsForTheRefreshAndTheRun)
{
    // The full truth table: either condition alone is enough to hold the refresh back.
    EXPECT_TRUE(canRefresh(false, false));
    EXPECT_FALSE(canRefresh(true, false));
    EXPECT_FALSE(canRefresh(false, true));
    EXPECT_FALSE(canRefresh(true, true));
}

TEST(OverviewTileRulesTest, NumbersIgnoreTheUsersLocale)
{
    // A default-constructed QLocale copies the current default, so it has to be made before the
    // default is changed. Restoring it right after the call keeps German formatting out of other
    // tests in the process.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    SystemStatus status;
    status.cpu = cpuWith(1234.5, 1.5, 2.25, 1234.5, std::nullopt);
    const TileContent tile = cpuTile(status);
    QLocale::setDefault(previous);
    // German would write a decimal comma and could group the thousands with a dot. 1234.5 is a tie
    // and goes to the even 1234, and a value above 100 is not cut back.
    EXPECT_EQ(tile.value, QStringLiteral("1234%"));
    EXPECT_EQ(tile.caption, QStringLiteral("load 1.50 / 2.25 / 1234.50"));
}

} // namespace
} // namespace vexo::ui::overview
