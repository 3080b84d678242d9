#include "core/engine/apps/EngineUninstaller.h"

#include "support/TempDir.h"
#include "support/UninstallerFixtures.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace vexo {
namespace {

namespace fs = std::filesystem;
using Access = EngineTarget::Access;

const auto now = std::chrono::system_clock::time_point(std::chrono::seconds(1'700'000'000));

struct Fixture {
    test::TempDir dir;
    std::string home() const { return dir.str() + "/home"; }
    EngineGuard guard() const { return EngineGuard(home()); }

    InstalledApp app(bool isSystemOwned = false) const
    {
        InstalledApp app;
        app.id = "com.example.app";
        app.bundleID = "com.example.app";
        app.name = "Example";
        app.url = home() + "/Applications/Example.app";
        app.isSystemOwned = isSystemOwned;
        return app;
    }

    Fixture()
    {
        test::makeBundle(dir, "home/Applications/Example.app", { { "CFBundleIdentifier", "com.example.app" } });
    }
};

LeftoverCandidate candidate(std::string url, Access access, EngineGuard::Decision decision = {})
{
    LeftoverCandidate candidate;
    candidate.url = std::move(url);
    candidate.ruleLabel = "Cache";
    candidate.confidence = LeftoverConfidence::certain;
    candidate.access = access;
    candidate.byteCount = 4096;
    candidate.fileCount = 2;
    candidate.isDirectory = true;
    candidate.decision = std::move(decision);
    return candidate;
}

TEST(EngineUninstallerPlanTest, BundleFirstThenEveryCandidateInOrder)
{
    Fixture fixture;
    const std::string library = fixture.home() + "/Library";
    const std::vector<LeftoverCandidate> candidates = {
        candidate(library + "/Caches/com.example.app", Access::user),
        candidate(library + "/Logs/com.example.app", Access::user,
            EngineGuard::Decision::refused(EngineGuard::Reason::whitelisted())),
        candidate(library + "/Containers/com.example.app", Access::user),
    };
    const std::set<std::string> selected = { candidates[0].url, candidates[1].url, library + "/elsewhere" };

    const EnginePlan plan
        = EngineUninstaller::plan(fixture.app(), candidates, selected, true, fixture.guard(), true, now);

    EXPECT_EQ(plan.targetID, "uninstall-com.example.app");
    EXPECT_EQ(plan.targetName, "Example");
    EXPECT_EQ(plan.access, Access::user);
    EXPECT_TRUE(plan.isDryRun);
    EXPECT_EQ(plan.generatedAt, now);
    ASSERT_EQ(plan.items.size(), 4u);

    const EnginePlanItem& bundle = plan.items[0];
    EXPECT_EQ(bundle.url, fixture.home() + "/Applications/Example.app");
    EXPECT_EQ(bundle.rootPath, fixture.home() + "/Applications");
    EXPECT_EQ(bundle.fileCount, 2); // Info.plist and the executable
    EXPECT_GT(bundle.byteCount, 5000);
    EXPECT_EQ(bundle.decision, EnginePlanDecision::remove());

    EXPECT_EQ(plan.items[1],
        (EnginePlanItem { candidates[0].url, library + "/Caches", 4096, 2, EnginePlanDecision::remove() }));
    EXPECT_EQ(plan.items[2].rootPath, library + "/Logs");
    EXPECT_EQ(plan.items[2].decision, EnginePlanDecision::skip("Listed in your protected paths."));
    EXPECT_EQ(plan.items[3].decision, EnginePlanDecision::skip("Not selected."));
    EXPECT_EQ(plan.items[3].byteCount, 4096);
}

TEST(EngineUninstallerPlanTest, AGivenBundleMeasurementIsUsedAndTheGuardStillDecides)
{
    Fixture fixture;
    const EngineUninstaller::BundleUsage measured = EngineUninstaller::bundleUsage(fixture.app());
    EXPECT_EQ(measured.fileCount, 2);
    const EnginePlan measuredHere = EngineUninstaller::plan(fixture.app(), {}, {}, true, fixture.guard(), true, now);
    ASSERT_EQ(measuredHere.items.size(), 1u);
    EXPECT_EQ(measuredHere.items[0].byteCount, measured.byteCount);

    // A measurement taken earlier stands, even after the bundle grew.
    fixture.dir.writeFile("home/Applications/Example.app/Contents/Resources/big", std::string(200000, 'x'));
    const EnginePlan reused
        = EngineUninstaller::plan(fixture.app(), {}, {}, true, fixture.guard(), true, now, measured);
    EXPECT_EQ(reused.items[0].byteCount, measured.byteCount);
    EXPECT_EQ(reused.items[0].fileCount, 2);
    EXPECT_EQ(reused.items[0].decision, EnginePlanDecision::remove());

    // The decision is taken anew: a bundle protected since is refused.
    const EngineGuard protecting(fixture.home(), ProtectedPathList { { fixture.app().url }, std::nullopt });
    const EnginePlan refused = EngineUninstaller::plan(fixture.app(), {}, {}, true, protecting, true, now, measured);
    EXPECT_EQ(refused.items[0].decision, EnginePlanDecision::skip("Listed in your protected paths."));
}

TEST(EngineUninstallerPlanTest, SystemOwnedBundleIsNeverRemoved)
{
    Fixture fixture;
    const EnginePlan plan = EngineUninstaller::plan(fixture.app(true), {}, {}, true, fixture.guard(), false, now);
    ASSERT_EQ(plan.items.size(), 1u);
    EXPECT_EQ(plan.items[0].decision, EnginePlanDecision::skip("Part of macOS and cannot be removed."));
    EXPECT_TRUE(plan.removable().empty());
}

TEST(EngineUninstallerPlanTest, BundleRefusedByTheGuardIsSkippedWithItsReason)
{
    Fixture fixture;
    fs::create_directory_symlink(
        fixture.dir.path() / "home/Applications/Example.app", fixture.dir.path() / "home/Applications/Link.app");
    InstalledApp app = fixture.app();
    app.url = fixture.home() + "/Applications/Link.app";

    const EnginePlan plan = EngineUninstaller::plan(app, {}, {}, true, fixture.guard(), false, now);
    ASSERT_EQ(plan.items.size(), 1u);
    EXPECT_EQ(plan.items[0].decision, EnginePlanDecision::skip(EngineGuard::Reason::symbolicLink().text()));
}

TEST(EngineUninstallerPlanTest, WithoutTheBundleOnlyCandidatesArePlanned)
{
    Fixture fixture;
    const auto one = candidate(fixture.home() + "/Library/Caches/com.example.app", Access::user);
    const EnginePlan plan
        = EngineUninstaller::plan(fixture.app(), { one }, { one.url }, false, fixture.guard(), false, now);
    ASSERT_EQ(plan.items.size(), 1u);
    EXPECT_EQ(plan.items[0].url, one.url);
    EXPECT_EQ(plan.estimatedBytes(), 4096);
}

TEST(EngineUninstallerPlanTest, AccessIsAdministratorOnlyForSelectedSharedLeftoversWithoutTheBundle)
{
    Fixture fixture;
    const auto shared = candidate("/Library/Caches/com.example.app", Access::administrator);
    const auto own = candidate(fixture.home() + "/Library/Caches/com.example.app", Access::user);
    struct Case {
        bool includeBundle;
        std::set<std::string> selected;
        Access access;
    };
    const std::vector<Case> cases = {
        { false, { shared.url }, Access::administrator },
        { false, { shared.url, own.url }, Access::administrator },
        { true, { shared.url }, Access::user },
        { false, { own.url }, Access::user },
        { false, {}, Access::user },
    };
    for (const auto& c : cases) {
        const EnginePlan plan = EngineUninstaller::plan(
            fixture.app(), { shared, own }, c.selected, c.includeBundle, fixture.guard(), false, now);
        EXPECT_EQ(plan.access, c.access) << c.includeBundle << " " << c.selected.size();
    }
}

TEST(EngineUninstallerPlanTest, TargetIdUsesThePathOfAnApplicationWithoutIdentifier)
{
    Fixture fixture;
    InstalledApp app = fixture.app();
    app.bundleID.reset();
    app.id = app.url;
    const EnginePlan plan = EngineUninstaller::plan(app, {}, {}, false, fixture.guard(), false, now);
    EXPECT_EQ(plan.targetID, "uninstall-" + app.url);
    EXPECT_TRUE(plan.items.empty());
}

} // namespace
} // namespace vexo
