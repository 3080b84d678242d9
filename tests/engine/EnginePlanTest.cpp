#include "core/engine/clean/EngineCleaner.h"
#include "core/engine/clean/EnginePlan.h"

#include <gtest/gtest.h>

#include <unordered_set>
#include <vector>

namespace vexo {
namespace {

EnginePlanItem item(const std::string& name, std::int64_t bytes, EnginePlanDecision decision)
{
    return { "/root/" + name, "/root", bytes, 1, std::move(decision) };
}

TEST(EnginePlanTest, RemovableItemsAndTheEstimateLeaveSkippedItemsOut)
{
    EnginePlan plan;
    plan.items = {
        item("a", 3'000'000'000, EnginePlanDecision::remove()),
        item("b", 500, EnginePlanDecision::skip("Used in the last 3 day(s), so it may still be needed.")),
        item("c", 3'000'000'000, EnginePlanDecision::remove()),
        item("d", 7, EnginePlanDecision::skip("Listed in your protected paths.")),
    };
    EXPECT_EQ(plan.removable(), (std::vector<EnginePlanItem> { plan.items[0], plan.items[2] }));
    EXPECT_EQ(plan.estimatedBytes(), 6'000'000'000);

    EXPECT_TRUE(EnginePlan().removable().empty());
    EXPECT_EQ(EnginePlan().estimatedBytes(), 0);
}

TEST(EnginePlanTest, DecisionsAndItemsCompareOverEveryField)
{
    const auto remove = EnginePlanDecision::remove();
    const auto skipA = EnginePlanDecision::skip("A");
    EXPECT_EQ(remove, EnginePlanDecision::remove());
    EXPECT_EQ(skipA, EnginePlanDecision::skip("A"));
    EXPECT_NE(skipA, EnginePlanDecision::skip("B"));
    EXPECT_NE(remove, EnginePlanDecision::skip(""));
    EXPECT_TRUE(remove.isRemove());
    EXPECT_FALSE(skipA.isRemove());

    const EnginePlanItem base = item("a", 10, remove);
    std::vector<EnginePlanItem> variants(5, base);
    variants[0].url = "/root/b";
    variants[1].rootPath = "/other";
    variants[2].byteCount = 11;
    variants[3].fileCount = 2;
    variants[4].decision = skipA;
    std::unordered_set<EnginePlanItem> set { base };
    for (const EnginePlanItem& variant : variants) {
        EXPECT_NE(variant, base);
        set.insert(variant);
    }
    set.insert(base);
    EXPECT_EQ(set.size(), 6u);
}

TEST(EnginePlanTest, ReportTotalsCountOnlyOutcomesWithoutAnError)
{
    EngineCleanReport report;
    report.outcomes = {
        { "/root/a", 100, 2, std::nullopt },
        { "/root/b", 200, 3, "Symbolic link; following it could delete something else." }, // refused: keeps its numbers
        { "/root/c", 0, 0, "Still in use by another process." },
        { "/root/d", 4'000'000'000, 5, std::nullopt },
    };
    EXPECT_EQ(report.removed(), (std::vector<EngineRemovalOutcome> { report.outcomes[0], report.outcomes[3] }));
    EXPECT_EQ(report.failed(), (std::vector<EngineRemovalOutcome> { report.outcomes[1], report.outcomes[2] }));
    EXPECT_EQ(report.freedBytes(), 4'000'000'100);
    EXPECT_EQ(report.removedFileCount(), 7);

    std::unordered_set<EngineRemovalOutcome> set(report.outcomes.begin(), report.outcomes.end());
    set.insert({ "/root/a", 100, 2, "" }); // an empty error is still an error
    EXPECT_EQ(set.size(), 5u);
}

} // namespace
} // namespace vexo
