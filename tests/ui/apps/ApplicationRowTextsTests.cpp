#include "ui/apps/AppValues.h"

#include "app/ui/apps/ApplicationRowTexts.h"
#include "app/ui/apps/InstalledAppRow.h"

#include <QString>
#include <gtest/gtest.h>

namespace vexo::uitest::apps {
namespace {

using namespace ui::apps;

TEST(ApplicationRowTexts, AnApplicationRowReadsItsNameSizeVersionAndEveryBadge)
{
    const std::pair<AppShape, std::string> cases[] = {
        { { .name = "Atlas", .bytes = 193'000, .bundleID = "com.example.atlas", .version = "2.4.1" },
            "Atlas, 193 KB, v2.4.1" },
        { { .name = "Delta", .bytes = 53'000 }, "Delta, 53 KB" },
        { { .name = "Maps", .bytes = 414'000, .bundleID = "com.apple.maps", .isSystemOwned = true, .version = "3.0" },
            "Maps, 414 KB, v3.0, System" },
        { { .name = "Big", .bytes = 1'000'000'000 }, "Big, 1 GB" },
    };
    for (const auto& [shape, expected] : cases) {
        SCOPED_TRACE(shape.name);
        for (bool isChosen : { false, true }) {
            // Being chosen is the row's selected state, not words.
            const InstalledAppRow row(makeApp(shape), isChosen);
            EXPECT_EQ(appRowText(row).toStdString(), expected);
        }
    }
}

TEST(ApplicationRowTexts, ALeftoverSaysWhatItIsHowLargeAndWhyItIsLeftAlone)
{
    const LeftoverCandidate cache
        = makeCandidate({ .path = "/home/ada/.cache/atlas", .bytes = 41'000, .files = 2, .ruleLabel = "Cache" });
    EXPECT_EQ(
        leftoverRowDescription(cache).toStdString(), "Cache  ·  Matched by application ID  ·  2 files, 41 KB");

    const LeftoverCandidate logs = makeCandidate({ .path = "/home/ada/.local/state/atlas",
        .bytes = 4'000,
        .files = 1,
        .decision = EngineGuard::Decision::refused(EngineGuard::Reason::whitelisted()),
        .ruleLabel = "Logs" });
    EXPECT_EQ(leftoverRowDescription(logs).toStdString(),
        "Logs  ·  Matched by application ID  ·  1 file, 4 KB, Left alone: Listed in your protected paths.");
}

} // namespace
} // namespace vexo::uitest::apps
