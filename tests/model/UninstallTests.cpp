/*
 * Runs the whole removal flow of the application model against a temporary home: discovery,
 * leftover search, preview, confirmation, moving to the Trash, report, log and history.
 * RemovalMachine supplies the model and a fixture whose engine can hold calls or fail chosen moves
 * and whose identity check gives scripted answers. Tests that concern overlap hold an engine call,
 * wait until it has arrived, change the model, then release it and wait for the future. Results
 * are checked both in the model and on disk, since either could be right while the other is wrong.
 */
#include "RemovalMachine.h"
#include "core/format/ByteText.h"
#include "core/platform/Trash.h"
#include "qtsupport/EventLoop.h"
#include "support/FileFixtures.h"
#include "support/UninstallerFixtures.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace vexo {
namespace {

namespace fs = std::filesystem;
using test::RemovalMachine;
using Kind = LogLine::Kind;

std::vector<std::string> namesOf(const std::vector<InstalledApp>& apps)
{
    std::vector<std::string> names;
    for (const auto& app : apps)
        names.push_back(app.name);
    return names;
}

// Returns a pointer into the model's own list, or null when the path is not offered. Use it before
// the next search or removal replaces that list.
const LeftoverCandidate* candidateAt(const AppModel& model, const std::string& path)
{
    const auto& candidates = model.uninstallCandidates();
    const auto found = std::find_if(candidates.begin(), candidates.end(),
        [&](const LeftoverCandidate& candidate) { return candidate.url == path; });
    return found == candidates.end() ? nullptr : &*found;
}

// Gives the URLs in plan order, which the callers compare as such. No plan and a plan with nothing
// to remove both give an empty list, so a test that cares about the difference must check the
// optional itself.
std::vector<std::string> removableOf(const std::optional<EnginePlan>& plan)
{
    std::vector<std::string> paths;
    if (plan) {
        for (const auto& item : plan->removable())
            paths.push_back(item.url);
    }
    return paths;
}

bool isListed(const AppModel& model, const std::string& name)
{
    const auto& apps = model.installedApps();
    return std::any_of(apps.begin(), apps.end(), [&](const InstalledApp& app) { return app.name == name; });
}

TEST(ModelUninstall, DiscoveryListsBothPropertyListFormatsInNaturalOrderOnce)
{
    // Plain text order would put "Zeta 10" before "Zeta 9", because "1" sorts before "9". The two
    // names prove that numbers are compared by value.
    RemovalMachine machine;
    test::makeBundle(machine.fixture.tempDir(), "root/Applications/Zeta 10.app", {});
    test::makeBundle(machine.fixture.tempDir(), "root/Applications/Zeta 9.app", {});
    AppModel& model = machine.model();
    auto& engine = *machine.fixture.engine;

    // The hold has to be in place before the request, or discovery could finish before the loading
    // state and the second request are checked.
    engine.hold(EngineCall::discovery);
    const QFuture<void> first = model.loadInstalledApps();
    EXPECT_TRUE(model.isLoadingApps());
    ASSERT_TRUE(test::spinUntil([&] { return engine.held(EngineCall::discovery).size() == 1; }));
    // A second request while one is going does nothing.
    EXPECT_TRUE(model.loadInstalledApps().isFinished());
    engine.releaseAll();
    ASSERT_TRUE(test::finishes(first));

    // One start for two requests shows that the second neither queued nor repeated the work.
    EXPECT_EQ(engine.started(EngineCall::discovery), 1);
    EXPECT_FALSE(model.isLoadingApps());
    EXPECT_EQ(model.appsError(), std::nullopt);
    EXPECT_EQ(namesOf(model.installedApps()), (std::vector<std::string> { "Bar", "Foo", "Zeta 9", "Zeta 10" }));
    EXPECT_EQ(model.installedApps()[0].bundleID, "com.example.bar");
    EXPECT_EQ(model.installedApps()[1].bundleID, "com.example.foo");
    EXPECT_EQ(model.installedApps()[1].url, machine.fooBundle());
}

TEST(ModelUninstall, AnEmptyDiscoveryExplainsWhereItLooked)
{
    // This fixture is used without adding any application to it. Finding nothing is reported
    // through appsError(), so an empty list comes with a reason.
    test::ModelFixture fixture;
    AppModel& model = fixture.model();
    ASSERT_TRUE(test::finishes(model.loadInstalledApps()));
    EXPECT_TRUE(model.installedApps().empty());
    EXPECT_EQ(model.appsError(),
        QStringLiteral("No applications were found in /Applications or your own Applications folder."));
}

TEST(ModelUninstall, ARediscoveryKeepsAListedChoiceAndForgetsAGoneOne)
{
    RemovalMachine machine;
    AppModel& model = machine.model();
    // The inspection sets the choice, its candidates and its preview, which are the three things
    // the two discoveries below must keep or drop together.
    machine.inspect("Foo");
    ASSERT_TRUE(model.uninstallPreview());

    ASSERT_TRUE(test::finishes(model.loadInstalledApps()));
    EXPECT_EQ(model.uninstallApp()->name, "Foo");
    EXPECT_FALSE(model.uninstallCandidates().empty());
    EXPECT_TRUE(model.uninstallPreview());

    // The bundle vanishes behind the model's back, so only the next discovery can notice it.
    // Leftover ticks that outlived their application could otherwise end up in a later removal.
    fs::remove_all(machine.fooBundle());
    ASSERT_TRUE(test::finishes(model.loadInstalledApps()));
    EXPECT_EQ(model.uninstallApp(), std::nullopt);
    EXPECT_TRUE(model.uninstallCandidates().empty());
    EXPECT_TRUE(model.selectedUninstallCandidateIDs().empty());
    EXPECT_EQ(model.uninstallPreview(), std::nullopt);
    EXPECT_TRUE(model.includeApplicationBundle());
}

TEST(ModelUninstall, InspectionTicksOnlyCertainAllowedLeftoversAndPreviewsThem)
{
    RemovalMachine machine;
    AppModel& model = machine.model();
    auto& engine = *machine.fixture.engine;
    // Loading an application only finds it. Nothing is chosen yet, so the summary equals a default
    // one.
    const InstalledApp foo = machine.loadApp("Foo");
    EXPECT_EQ(model.uninstallSelectionSummary(), UninstallSelectionSummary {});

    // Holding the search makes the state in between visible: the application is chosen and a log
    // line is written, but there are no results and no preview yet.
    engine.hold(EngineCall::leftovers);
    const QFuture<void> inspection = model.inspectForRemoval(foo);
    // Chosen at once; the search is still going.
    EXPECT_EQ(model.uninstallApp(), foo);
    EXPECT_TRUE(model.isLoadingUninstallCandidates());
    EXPECT_EQ(model.uninstallPreview(), std::nullopt);
    EXPECT_EQ(model.log().back().kind, Kind::notice);
    EXPECT_TRUE(model.log().back().text.startsWith(QStringLiteral("Inspecting Foo — ")));
    engine.releaseAll();
    ASSERT_TRUE(test::finishes(inspection));

    EXPECT_FALSE(model.isLoadingUninstallCandidates());
    // The four are Foo's cache, preferences, support folder and logs. The refused logs are still
    // listed, so the user can see them, but they are not ticked.
    ASSERT_EQ(model.uninstallCandidates().size(), 4U);
    const LeftoverCandidate* logs = candidateAt(model, machine.fooLogs());
    ASSERT_NE(logs, nullptr);
    EXPECT_FALSE(logs->decision.isAllowed());
    // Refused candidates come last.
    EXPECT_EQ(&model.uninstallCandidates().back(), logs);
    ASSERT_NE(candidateAt(model, machine.fooSupport()), nullptr);
    EXPECT_EQ(candidateAt(model, machine.fooSupport())->confidence, LeftoverConfidence::likely);
    EXPECT_EQ(model.selectedUninstallCandidateIDs(),
        (std::set<std::string> { machine.fooCache(), machine.fooPreferences() }));

    // The bundle first, then the ticked leftovers in the engine's order (larger first).
    EXPECT_EQ(removableOf(model.uninstallPreview()),
        (std::vector<std::string> { machine.fooBundle(), machine.fooCache(), machine.fooPreferences() }));
    EXPECT_TRUE(model.uninstallPreview()->isDryRun);
    const UninstallSelectionSummary summary = model.uninstallSelectionSummary();
    // The bundle plus two ticked leftovers make 3 items. The byte count must equal the preview's
    // estimate, so that the number shown is the one the plan stands for.
    EXPECT_EQ(summary.items, 3);
    EXPECT_EQ(summary.bytes, model.uninstallPreview()->estimatedBytes());
    EXPECT_GT(summary.bytes, 30000);

    // Ticking all adds the likely one but never the refused one.
    model.setAllLeftovers(true);
    EXPECT_EQ(model.selectedUninstallCandidateIDs(),
        (std::set<std::string> { machine.fooCache(), machine.fooPreferences(), machine.fooSupport() }));
    // The bundle, cache, preferences and support folder make 4. Unticking the cache below brings
    // this back to 3.
    EXPECT_EQ(model.uninstallSelectionSummary().items, 4);

    model.toggleLeftover(machine.fooCache());
    EXPECT_FALSE(model.selectedUninstallCandidateIDs().contains(machine.fooCache()));
    EXPECT_EQ(model.uninstallSelectionSummary().items, 3);
    // A refused candidate ticked by hand stays out of the plan.
    model.toggleLeftover(machine.fooLogs());
    // The tick itself is accepted, but the count stays 3, because the guard's decision is applied
    // again when counting and not only when ticking.
    EXPECT_EQ(model.uninstallSelectionSummary().items, 3);

    model.setAllLeftovers(false);
    model.setIncludeApplicationBundle(false);
    // Nothing is selected now, yet a preview still exists. An empty plan differs from no plan,
    // which stands for no choice or an unfinished search.
    model.refreshUninstallPreview();
    EXPECT_TRUE(model.selectedUninstallCandidateIDs().empty());
    EXPECT_EQ(model.uninstallSelectionSummary(), UninstallSelectionSummary {});
    EXPECT_TRUE(model.uninstallPreview());
    // The leftover search ran once; the previews read no leftovers.
    EXPECT_EQ(engine.started(EngineCall::leftovers), 1);
}

TEST(ModelUninstall, AStaleLeftoverSearchIsDropped)
{
    RemovalMachine machine;
    AppModel& model = machine.model();
    auto& engine = *machine.fixture.engine;
    const InstalledApp foo = machine.loadApp("Foo");
    const InstalledApp bar = machine.loadApp("Bar");

    // Both searches are held, so the test decides which one ends first instead of leaving it to
    // thread timing.
    engine.hold(EngineCall::leftovers);
    const QFuture<void> first = model.inspectForRemoval(foo);
    const QFuture<void> second = model.inspectForRemoval(bar);
    // Waiting for both calls to reach the engine matters, because releasing by name needs the call
    // to be there.
    ASSERT_TRUE(test::spinUntil([&] { return engine.held(EngineCall::leftovers).size() == 2; }));

    // The newer search ends first and is published at once, even though the older one is still
    // held.
    engine.release(EngineCall::leftovers, "Bar");
    ASSERT_TRUE(test::finishes(second));
    EXPECT_FALSE(model.isLoadingUninstallCandidates());
    ASSERT_EQ(model.uninstallCandidates().size(), 1U);
    const std::string barCache = machine.home() + "/Library/Caches/com.example.bar";
    EXPECT_EQ(model.uninstallCandidates()[0].url, barCache);

    // Foo's search now ends last. If the model simply took the latest result to arrive, Foo's
    // leftovers would appear under Bar and could be ticked for removal there.
    engine.release(EngineCall::leftovers, "Foo");
    ASSERT_TRUE(test::finishes(first));
    EXPECT_EQ(model.uninstallApp(), bar);
    ASSERT_EQ(model.uninstallCandidates().size(), 1U);
    EXPECT_EQ(model.uninstallCandidates()[0].url, barCache);
    EXPECT_EQ(model.selectedUninstallCandidateIDs(), std::set<std::string> { barCache });
    EXPECT_EQ(removableOf(model.uninstallPreview()),
        (std::vector<std::string> { machine.home() + "/Applications/Bar.app", barCache }));

    // A search that ends after the choice was cleared publishes nothing.
    const QFuture<void> third = model.inspectForRemoval(foo);
    ASSERT_TRUE(test::spinUntil([&] { return engine.held(EngineCall::leftovers).size() == 1; }));
    // Clearing ends the loading state right away, while the engine call is still held. The late
    // result must then find no choice to attach to.
    model.clearUninstallSelection();
    EXPECT_FALSE(model.isLoadingUninstallCandidates());
    engine.releaseAll();
    ASSERT_TRUE(test::finishes(third));
    EXPECT_EQ(model.uninstallApp(), std::nullopt);
    EXPECT_TRUE(model.uninstallCandidates().empty());
    EXPECT_EQ(model.uninstallPreview(), std::nullopt);
}

// Confirmation is wanted and the device can give it.
void requireConfirmation(RemovalMachine& machine)
{
    // The capability is set before the access refresh, so the model can learn that the device is
    // able to confirm before the requirement is turned on.
    machine.fixture.identity->capability = { true, BiometryKind::touchID };
    machine.model().refreshAccess();
    machine.model().setRequireBiometrics(true);
}

TEST(ModelUninstall, NothingRemovableGivesTheNoticeWithoutAskingOrARun)
{
    RemovalMachine machine;
    AppModel& model = machine.model();
    requireConfirmation(machine);
    machine.inspect("Foo");
    model.setAllLeftovers(false);
    model.setIncludeApplicationBundle(false);
    model.refreshUninstallPreview();
    // The counts taken here, together with the signal spy, would reveal a run that started and
    // ended within the call, which a look at the running state afterwards would miss.
    const auto linesBefore = model.log().size();
    QSignalSpy running(&model, &AppModel::isRunningChanged);

    ASSERT_TRUE(test::finishes(model.performUninstall()));
    EXPECT_EQ(model.uninstallNotice(), QStringLiteral("Nothing is selected yet. Tick the items to remove first."));
    EXPECT_EQ(running.count(), 0);
    EXPECT_EQ(model.lastRun(), std::nullopt);
    EXPECT_EQ(model.log().size(), linesBefore);
    EXPECT_EQ(machine.fixture.engine->started(EngineCall::removal), 0);
    EXPECT_TRUE(machine.fixture.identity->reasons.isEmpty());
}

TEST(ModelUninstall, ARefusedConfirmationEndsTheRemovalSilently)
{
    RemovalMachine machine;
    AppModel& model = machine.model();
    requireConfirmation(machine);
    // A plain no without an error text. It leaves no notice or report, and the preview stays equal
    // to the one before, so the user can press again.
    machine.fixture.identity->reply = IdentityReply { false, std::nullopt };
    machine.inspect("Foo");
    const std::optional<EnginePlan> preview = model.uninstallPreview();
    QSignalSpy running(&model, &AppModel::isRunningChanged);

    ASSERT_TRUE(test::finishes(model.performUninstall()));
    EXPECT_EQ(machine.fixture.identity->reasons, QStringList { QStringLiteral("Authorize remove Foo") });
    EXPECT_EQ(running.count(), 0);
    EXPECT_EQ(model.uninstallReport(), std::nullopt);
    EXPECT_EQ(model.uninstallNotice(), std::nullopt);
    EXPECT_EQ(model.uninstallPreview(), preview);
    EXPECT_TRUE(fs::exists(machine.fooBundle()));
    EXPECT_EQ(machine.fixture.engine->started(EngineCall::removal), 0);
}

TEST(ModelUninstall, RemovalMovesTheBundleAndTickedLeftoversToTheHomeTrash)
{
    RemovalMachine machine;
    AppModel& model = machine.model();
    requireConfirmation(machine);
    machine.inspect("Foo");
    // Read before the removal, because the summary drops to zero items once the bundle is gone.
    // The report, the log and the history are all compared with this figure.
    const qint64 planned = model.uninstallSelectionSummary().bytes;

    ASSERT_TRUE(test::finishes(model.performUninstall()));
    EXPECT_EQ(machine.fixture.identity->reasons, QStringList { QStringLiteral("Authorize remove Foo") });

    // Moved, each with its record; what was not ticked stays.
    EXPECT_EQ(test::folderNames(machine.trash() + "/files"),
        (std::vector<std::string> { "Foo.app", "com.example.foo", "com.example.foo.plist" }));
    // Each moved item needs its own record here. The names come in plain byte order, so "Foo.app"
    // comes before the lower-case ones, and ".plist.trashinfo" before ".trashinfo".
    EXPECT_EQ(test::folderNames(machine.trash() + "/info"),
        (std::vector<std::string> {
            "Foo.app.trashinfo", "com.example.foo.plist.trashinfo", "com.example.foo.trashinfo" }));
    // The record must hold the original path in its encoded form, since that is what a file
    // manager reads to put the item back.
    const std::string info = test::readText(machine.trash() + "/info/com.example.foo.plist.trashinfo");
    EXPECT_NE(info.find("Path=" + trashInfoEncodedPath(machine.fooPreferences()) + "\n"), std::string::npos) << info;
    EXPECT_FALSE(fs::exists(machine.fooBundle()));
    EXPECT_FALSE(fs::exists(machine.fooCache()));
    EXPECT_TRUE(fs::exists(machine.fooSupport()));
    EXPECT_TRUE(fs::exists(machine.fooLogs()));

    ASSERT_TRUE(model.uninstallReport());
    EXPECT_EQ(model.uninstallReport()->removed().size(), 3U);
    EXPECT_TRUE(model.uninstallReport()->failed().empty());
    EXPECT_EQ(model.uninstallReport()->freedBytes(), planned);
    EXPECT_EQ(model.uninstallNotice(), std::nullopt);
    EXPECT_FALSE(isListed(model, "Foo"));
    EXPECT_TRUE(isListed(model, "Bar"));
    EXPECT_EQ(model.removedAppNames(), QStringList { QStringLiteral("Foo") });
    // The choice stays, with nothing more to remove: the bundle is in the Trash.
    EXPECT_EQ(model.uninstallApp()->name, "Foo");
    EXPECT_TRUE(model.isUninstallAppRemoved());
    EXPECT_EQ(model.uninstallSelectionSummary().items, 0);

    const QStringList lines = machine.logTexts();
    // The log already holds lines from the inspection, so the comparison starts at the run's first
    // line. A missing line gives -1 and stops the test before it is used as an offset.
    const qsizetype start = lines.indexOf(QStringLiteral("Removing Foo"));
    ASSERT_GE(start, 0) << lines.join(u'\n').toStdString();
    const QString bytes = QString::fromStdString(format::byteText(planned));
    // The run is not verbose, so of the three moves only the last, 3/3, gets a progress line. That
    // line shows one item's size, while the plan and summary lines show the total.
    EXPECT_EQ(lines.mid(start),
        (QStringList { QStringLiteral("Removing Foo"),
            QStringLiteral("uninstall --app %1 --items 3").arg(QString::fromStdString(machine.fooBundle())),
            QStringLiteral("Remove Foo — 3 item(s), %1").arg(bytes),
            QStringLiteral("  moved to the Trash 3/3 — %1")
                .arg(QString::fromStdString(format::itemSizeText(model.uninstallReport()->outcomes.back().byteCount))),
            QStringLiteral("Foo: 3 moved to the Trash (%1 once the Trash is emptied)").arg(bytes),
            QStringLiteral("Finished in 0.0s.") }));
    // Counting from the run's first line, offset 4 is the summary line, after the title, the
    // arguments, the plan and the one progress line.
    EXPECT_EQ(model.log()[static_cast<std::size_t>(start) + 4].kind, Kind::success);
    ASSERT_TRUE(model.lastRun());
    EXPECT_EQ(model.lastRun()->title, QStringLiteral("Removing Foo"));
    EXPECT_EQ(model.lastRun()->status, 0);
    EXPECT_FALSE(model.isRunning());
    EXPECT_TRUE(model.lastSessionLogURL());
    // The quiet refresh at the end saw the Trash grow.
    ASSERT_TRUE(model.status());
    // Checked as a lower bound, so the Trash may measure more than the moved items alone.
    EXPECT_GE(model.trashBytes().value_or(0), planned);

    ASSERT_TRUE(test::finishes(model.loadHistory()));
    ASSERT_TRUE(model.history() && model.history()->sessions);
    ASSERT_EQ(model.history()->sessions->size(), 1U);
    const auto& session = model.history()->sessions->front();
    EXPECT_EQ(session.command, "Removed Foo");
    EXPECT_EQ(session.raw, "uninstall Foo");
    EXPECT_EQ(session.items, 3);
    EXPECT_EQ(session.sizeBytes, planned);
    EXPECT_EQ(model.history()->deletions->size(), 3U);
}

TEST(ModelUninstall, AnItemThatCannotMoveIsReportedTwiceNamedAndRecorded)
{
    RemovalMachine machine;
    AppModel& model = machine.model();
    // The failure is tied to one path and set before the run. The busy error must reach the user
    // as "Still in use by another process." and not as a system code.
    machine.fixture.engine->failMoving(machine.fooPreferences(), std::errc::device_or_resource_busy);
    machine.inspect("Foo");

    ASSERT_TRUE(test::finishes(model.performUninstall()));

    const QString failure
        = QString::fromStdString(machine.fooPreferences()) + QStringLiteral(" — Still in use by another process.");
    const auto& log = model.log();
    // Kind and text must both match, because the same failure text is logged twice: as an error
    // when it happens and as a warning among the closing lines.
    const auto count = [&](Kind kind, const QString& text) {
        return std::count_if(
            log.begin(), log.end(), [&](const LogLine& line) { return line.kind == kind && line.text == text; });
    };
    EXPECT_EQ(count(Kind::error, failure), 1);
    EXPECT_EQ(count(Kind::warning, failure), 1);
    const QString freed = QString::fromStdString(format::byteText(model.uninstallReport()->freedBytes()));
    EXPECT_EQ(count(Kind::warning,
                  QStringLiteral("Foo: 2 moved to the Trash (%1 once the Trash is emptied), 1 failed").arg(freed)),
        1);
    EXPECT_EQ(
        model.uninstallNotice(), QStringLiteral("1 item(s) could not be removed. Each one is listed with its reason."));
    EXPECT_EQ(model.lastRun()->status, 1);
    EXPECT_TRUE(fs::exists(machine.fooPreferences()));
    // The bundle went, so the application counts as removed.
    EXPECT_FALSE(isListed(model, "Foo"));

    ASSERT_TRUE(test::finishes(model.loadHistory()));
    const auto& session = model.history()->sessions->front();
    EXPECT_EQ(session.raw, "uninstall Foo (1 failed)");
    // Three items were planned and one failed, so the session counts 2. The failure still gets its
    // own entry below, with the size written as zero.
    EXPECT_EQ(session.items, 2);
    const auto& deletions = *model.history()->deletions;
    const auto failed = std::find_if(deletions.begin(), deletions.end(),
        [&](const ActivityHistory::Deletion& deletion) { return deletion.path == machine.fooPreferences(); });
    ASSERT_NE(failed, deletions.end());
    EXPECT_EQ(failed->raw, "failed");
    EXPECT_EQ(failed->size, "Zero KB");
}

TEST(ModelUninstall, TheApplicationStaysListedUnlessItsBundleWasMoved)
{
    // Two ways for a bundle to stay: it was never selected, or it was selected and could not be
    // moved. Both must leave the application listed.
    struct Case {
        const char* name;
        bool includeBundle;
        bool bundleFails;
    };
    for (const Case c : { Case { "leftovers only", false, false }, Case { "bundle failed", true, true } }) {
        RemovalMachine machine;
        AppModel& model = machine.model();
        if (c.bundleFails)
            machine.fixture.engine->failMoving(machine.fooBundle(), std::errc::permission_denied);
        machine.inspect("Foo");
        model.setIncludeApplicationBundle(c.includeBundle);
        model.refreshUninstallPreview();

        ASSERT_TRUE(test::finishes(model.performUninstall())) << c.name;
        // Both cases end with two removals, the cache and the preferences. In the second, the
        // bundle's failure does not stop the leftovers from going.
        EXPECT_EQ(model.uninstallReport()->removed().size(), 2U) << c.name;
        EXPECT_FALSE(fs::exists(machine.fooCache())) << c.name;
        EXPECT_TRUE(fs::exists(machine.fooBundle())) << c.name;
        EXPECT_TRUE(isListed(model, "Foo")) << c.name;
        EXPECT_TRUE(model.removedAppNames().isEmpty()) << c.name;
    }
}

// The application stays, so the choice stays open: what went to the Trash is
// offered no more, what could not move stays ticked for another try.
TEST(ModelUninstall, LeftoversThatMovedAreOfferedNoMoreWhileTheApplicationStays)
{
    struct Case {
        const char* name;
        bool preferencesFail;
    };
    for (const Case c : { Case { "all moved", false }, Case { "preferences failed", true } }) {
        RemovalMachine machine;
        AppModel& model = machine.model();
        auto& engine = *machine.fixture.engine;
        if (c.preferencesFail)
            engine.failMoving(machine.fooPreferences(), std::errc::device_or_resource_busy);
        machine.inspect("Foo");
        model.setIncludeApplicationBundle(false);
        model.refreshUninstallPreview();
        // With the bundle left out, only the cache and the preferences count.
        ASSERT_EQ(model.uninstallSelectionSummary().items, 2) << c.name;

        ASSERT_TRUE(test::finishes(model.performUninstall())) << c.name;
        // Copied by value, because the second press below may put a new report in the model. When
        // nothing is left, the copy proves that the old report was kept.
        const EngineCleanReport report = *model.uninstallReport();
        EXPECT_FALSE(model.isUninstallAppRemoved()) << c.name;
        EXPECT_EQ(candidateAt(model, machine.fooCache()), nullptr) << c.name;
        EXPECT_NE(candidateAt(model, machine.fooSupport()), nullptr) << c.name;
        EXPECT_EQ(candidateAt(model, machine.fooPreferences()) != nullptr, c.preferencesFail) << c.name;
        // Either the failed preferences or nothing. The support folder is still offered but was
        // never ticked, so it is not part of this set.
        const std::set<std::string> left
            = c.preferencesFail ? std::set<std::string> { machine.fooPreferences() } : std::set<std::string>();
        EXPECT_EQ(model.selectedUninstallCandidateIDs(), left) << c.name;
        EXPECT_EQ(model.uninstallSelectionSummary().items, static_cast<qsizetype>(left.size())) << c.name;

        // A second press tries only what is left, if anything.
        ASSERT_TRUE(test::finishes(model.performUninstall())) << c.name;
        // With nothing left to remove, the second press stops at the notice and never reaches the
        // engine, so the count stays at 1. With the preferences left, it starts a second removal.
        EXPECT_EQ(engine.started(EngineCall::removal), c.preferencesFail ? 2 : 1) << c.name;
        if (!c.preferencesFail) {
            EXPECT_EQ(model.uninstallReport(), report) << c.name;
            EXPECT_EQ(model.uninstallNotice(),
                QStringLiteral("Nothing is selected yet. Tick the items to remove first."))
                << c.name;
        } else {
            // The second report replaces the first and covers only the retried item. The cache
            // that went the first time is not reported again.
            ASSERT_EQ(model.uninstallReport()->outcomes.size(), 1U) << c.name;
            EXPECT_EQ(model.uninstallReport()->outcomes[0].url, machine.fooPreferences()) << c.name;
        }
        EXPECT_TRUE(fs::exists(machine.fooBundle())) << c.name;
    }
}

TEST(ModelUninstall, ARemovalKeepsItsReportWithTheApplicationItRemoved)
{
    RemovalMachine machine;
    AppModel& model = machine.model();
    auto& engine = *machine.fixture.engine;
    machine.inspect("Foo");
    // Bar is only loaded here, so Foo remains the choice that the removal starts with.
    const InstalledApp bar = machine.loadApp("Bar");

    engine.hold(EngineCall::removal);
    const QFuture<void> removal = model.performUninstall();
    // The removal has to be inside the engine before the choice changes, or this would test a
    // switch made before the run instead of during it.
    ASSERT_TRUE(test::spinUntil([&] { return engine.held(EngineCall::removal).size() == 1; }));
    EXPECT_EQ(model.runningTitle(), QStringLiteral("Removing Foo"));
    // Choosing another application while it runs.
    ASSERT_TRUE(test::finishes(model.inspectForRemoval(bar)));
    engine.releaseAll();
    ASSERT_TRUE(test::finishes(removal));

    EXPECT_EQ(model.uninstallApp(), bar);
    // The report belongs to Foo, so it is not shown under Bar. What concerns the whole model still
    // changes: the list, the removed names and the history.
    EXPECT_EQ(model.uninstallReport(), std::nullopt);
    EXPECT_EQ(model.uninstallNotice(), std::nullopt);
    EXPECT_FALSE(isListed(model, "Foo"));
    EXPECT_EQ(model.removedAppNames(), QStringList { QStringLiteral("Foo") });
    EXPECT_FALSE(fs::exists(machine.fooBundle()));
    // Bar's own choice is untouched.
    EXPECT_EQ(model.selectedUninstallCandidateIDs(),
        std::set<std::string> { machine.home() + "/Library/Caches/com.example.bar" });
    ASSERT_TRUE(test::finishes(model.loadHistory()));
    EXPECT_EQ(model.history()->sessions->front().command, "Removed Foo");
}

TEST(ModelUninstall, WhatWasConfirmedIsWhatGoesWhateverIsChosenDuringThePrompt)
{
    RemovalMachine machine;
    AppModel& model = machine.model();
    requireConfirmation(machine);
    // The prompt stays open until answerHeld() is called, which gives the test time to change the
    // choice between the question and the answer.
    machine.fixture.identity->holdReplies = true;
    machine.inspect("Foo");
    const InstalledApp bar = machine.loadApp("Bar");

    const QFuture<void> removal = model.performUninstall();
    ASSERT_TRUE(test::spinUntil([&] { return machine.fixture.identity->reasons.size() == 1; }));
    ASSERT_TRUE(test::finishes(model.inspectForRemoval(bar)));
    // Unticks everything for Bar. If the plan were read again after the answer, Foo's cache would
    // stay or Bar's files would go, and the checks below would fail.
    model.setAllLeftovers(false);
    machine.fixture.identity->answerHeld(IdentityReply { true, std::nullopt });
    ASSERT_TRUE(test::finishes(removal));

    EXPECT_EQ(model.lastRun()->title, QStringLiteral("Removing Foo"));
    EXPECT_FALSE(fs::exists(machine.fooBundle()));
    EXPECT_FALSE(fs::exists(machine.fooCache()));
    EXPECT_TRUE(fs::exists(machine.home() + "/Applications/Bar.app"));
    EXPECT_TRUE(fs::exists(machine.home() + "/Library/Caches/com.example.bar"));
    EXPECT_EQ(model.uninstallApp(), bar);
    EXPECT_EQ(model.uninstallReport(), std::nullopt);
}

TEST(ModelUninstall, StoppingBeforeTheFirstItemMovesNothingAndRecordsTheStop)
{
    RemovalMachine machine;
    AppModel& model = machine.model();
    auto& engine = *machine.fixture.engine;
    machine.inspect("Foo");

    // Holding the call lets the stop arrive before any item is handled. Without it, the files
    // might be gone by the time the stop is requested.
    engine.hold(EngineCall::removal);
    const QFuture<void> removal = model.performUninstall();
    ASSERT_TRUE(test::spinUntil([&] { return engine.held(EngineCall::removal).size() == 1; }));
    model.stopCurrentRun();
    engine.releaseAll();
    ASSERT_TRUE(test::finishes(removal));

    EXPECT_TRUE(fs::exists(machine.fooBundle()));
    // A stopped run still produces a report, with no outcomes and the cancelled flag set, and the
    // history entry below carries the same fact.
    EXPECT_TRUE(model.uninstallReport()->wasCancelled);
    EXPECT_TRUE(model.uninstallReport()->outcomes.empty());
    EXPECT_TRUE(model.lastRun()->wasCancelled);
    EXPECT_TRUE(isListed(model, "Foo"));
    ASSERT_TRUE(test::finishes(model.loadHistory()));
    EXPECT_EQ(model.history()->sessions->front().raw, "uninstall Foo (cancelled)");
}

TEST(ModelUninstall, AHistoryThatCannotBeWrittenIsSaid)
{
    RemovalMachine machine;
    AppModel& model = machine.model();
    machine.inspect("Foo");
    // A folder at the history file's path makes writing fail. The removal itself must still go
    // through, with the failed record only told as a warning.
    fs::create_directories(model.supportFolder().toStdString() + "/history.json");

    ASSERT_TRUE(test::finishes(model.performUninstall()));
    EXPECT_FALSE(fs::exists(machine.fooBundle()));
    const auto& log = model.log();
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const LogLine& line) {
        return line.kind == Kind::warning
            && line.text == QStringLiteral("The history file could not be written; this run is only in the log above.");
    }));
}

TEST(ModelUninstall, AnUnreadableProtectedPathsFileRefusesTheSearchAndTheRemoval)
{
    RemovalMachine machine;
    AppModel& model = machine.model();
    const InstalledApp foo = machine.loadApp("Foo");
    // This first inspection succeeds while the file can still be read. It supplies the preview to
    // remove and accounts for the single leftover search counted at the end.
    machine.inspect("Foo");
    const std::string file = machine.home() + "/.local/share/VexoCleaner/protected-paths.txt";
    // A folder in the file's place cannot be read, even by the superuser.
    fs::remove(file);
    fs::create_directory(file);
    // Read after the file was replaced, so it reflects the new state. It must not be empty, or the
    // notice comparisons below would prove nothing.
    const QString refusal = model.currentGuard().refusal;
    ASSERT_FALSE(refusal.isEmpty());

    ASSERT_TRUE(test::finishes(model.performUninstall()));
    EXPECT_EQ(model.uninstallNotice(), refusal);
    EXPECT_EQ(model.lastRun(), std::nullopt);
    EXPECT_EQ(machine.fixture.engine->started(EngineCall::removal), 0);
    EXPECT_TRUE(fs::exists(machine.fooBundle()));

    ASSERT_TRUE(test::finishes(model.inspectForRemoval(foo)));
    EXPECT_EQ(model.uninstallNotice(), refusal);
    EXPECT_FALSE(model.isLoadingUninstallCandidates());
    EXPECT_TRUE(model.uninstallCandidates().empty());
    EXPECT_EQ(model.uninstallPreview(), std::nullopt);
    // Still 1, from the inspection made before the file was replaced. The refused one cleared the
    // old candidates and preview without asking the engine.
    EXPECT_EQ(machine.fixture.engine->started(EngineCall::leftovers), 1);
}

} // namespace
} // namespace vexo
