/*
 * Tests of how the model analyses a folder: what it publishes, when it counts as running, and when
 * it refuses or drops a request. Each test builds folders in the fixture's temp folder, calls
 * analyze() and waits on the returned future, then reads the model's report, path, error and
 * notice. The engine double counts the analyses started and can hold them, so that a test can look
 * at the model while one is under way or choose which of two ends first. A hold has to be set
 * before the analyze() call it is meant to catch.
 */
#include "qtsupport/EventLoop.h"
#include "qtsupport/ModelFixture.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sys/stat.h>

namespace vexo {
namespace {

namespace fs = std::filesystem;
using test::ModelFixture;

// googletest constructs this class anew for each TEST_F, so the fixture, its model and the
// engine's counts of started calls are not shared between tests.
class ModelAnalysis : public ::testing::Test {
protected:
    AppModel& model() { return fixture.model(); }
    RecordingEngineService& engine() { return *fixture.engine; }
    // A folder of the fixture with two children.
    QString folder(const std::string& name)
    {
        // With 4096-byte blocks, 1000 bytes take one block and 90000 take 22, so "large" is the
        // bigger child whether file lengths or disk blocks are counted.
        fixture.tempDir().writeFile(name + "/small/a", std::string(1000, 'a'));
        fixture.tempDir().writeFile(name + "/large/b", std::string(90000, 'b'));
        return QString::fromStdString((fixture.tempDir().path() / name).string());
    }
    std::optional<std::string> reportPath()
    {
        // No report and a report without a path both give nullopt, so comparing the result with a
        // path fails the expectation instead of dereferencing an empty optional.
        return model().analyzeReport() ? model().analyzeReport()->path : std::nullopt;
    }

    ModelFixture fixture;
};

TEST_F(ModelAnalysis, AnEmptyPathChangesNothing)
{
    // The spy is in place before the call, so a running state switched on and straight off again
    // would be counted too.
    QSignalSpy analyzing(&model(), &AppModel::isAnalyzingChanged);
    EXPECT_TRUE(model().analyze(QString()).isFinished());
    EXPECT_EQ(analyzing.count(), 0);
    EXPECT_EQ(model().analyzePath(), std::nullopt);
    EXPECT_EQ(engine().started(EngineCall::analysis), 0);
}

TEST_F(ModelAnalysis, PublishesTheReportOfTheFolder)
{
    const QString path = folder("measured");
    // Without the hold the analysis could be over before the checks of the running state below.
    engine().hold(EngineCall::analysis);
    const QFuture<void> analysis = model().analyze(path);
    EXPECT_TRUE(model().isAnalyzing());
    // The path is published with the request, while the report has to wait for the engine.
    EXPECT_EQ(model().analyzePath(), path);
    engine().releaseAll();
    ASSERT_TRUE(test::finishes(analysis));

    EXPECT_FALSE(model().isAnalyzing());
    EXPECT_EQ(engine().started(EngineCall::analysis), 1);
    ASSERT_TRUE(model().analyzeReport());
    EXPECT_EQ(reportPath(), path.toStdString());
    ASSERT_TRUE(model().analyzeReport()->entries);
    ASSERT_EQ(model().analyzeReport()->entries->size(), 2U);
    EXPECT_EQ(model().analyzeReport()->entries->front().name, "large");
    EXPECT_EQ(model().accessNotice(), std::nullopt);
    // No run: nothing logged.
    EXPECT_TRUE(model().log().empty());
}

TEST_F(ModelAnalysis, OnlyWhatIsTheUsersOwnIsMarkedRemovable)
{
    // Analyses the path to its end and maps each entry's name to its mark. An entry without a mark
    // counts as not removable.
    const auto marks = [this](const QString& path) {
        std::map<std::string, bool> marked;
        EXPECT_TRUE(test::finishes(model().analyze(path)));
        for (const AnalyzeEntry& entry : *model().analyzeReport()->entries)
            marked[*entry.name] = entry.cleanable.value_or(false);
        return marked;
    };
    for (const char* name : { "Projects/a", ".bashrc", ".profile", ".config/app/settings", ".local/bin/tool",
             ".cache/app/blob" })
        fixture.tempDir().writeFile(std::string("home/") + name, "x");

    // The home: its own folders, not its settings files and folders.
    std::map<std::string, bool> inHome = marks(fixture.home());
    const std::map<std::string, bool> expected { { "Projects", true }, { ".bashrc", false }, { ".profile", false },
        { ".config", false }, { ".local", false }, { ".cache", false } };
    // Just the listed names are compared, so other entries of the home do not matter. The checks
    // after this loop compare whole maps, where an extra entry would fail.
    for (const auto& [name, isMarked] : expected)
        EXPECT_EQ(inHome[name], isMarked) << name;
    // Inside what a cleanup target covers.
    EXPECT_EQ(marks(fixture.home() + QStringLiteral("/.cache")), (std::map<std::string, bool> { { "app", true } }));
    EXPECT_EQ(marks(fixture.home() + QStringLiteral("/.config")), (std::map<std::string, bool> { { "app", false } }));
    // A folder outside the home that no target covers (a system folder,
    // which the guard's table does not name): never.
    const QString system = folder("usr-lib");
    EXPECT_EQ(marks(system), (std::map<std::string, bool> { { "small", false }, { "large", false } }));
}

TEST_F(ModelAnalysis, AFolderThatCannotBeListedIsReportedUnavailable)
{
    const QString readable = folder("present");
    ASSERT_TRUE(test::finishes(model().analyze(readable)));
    EXPECT_EQ(model().analyzeReport()->scanStatus, AnalyzeScanState::complete());

    // Two ways for a listing to fail: a path where nothing exists, and a regular file in place of
    // a folder.
    const QString missing = fixture.home() + QStringLiteral("/Downloads");
    const QString file = QString::fromStdString(fixture.tempDir().writeFile("plain.txt", "x").string());
    for (const QString& path : { missing, file }) {
        ASSERT_TRUE(test::finishes(model().analyze(path)));
        ASSERT_TRUE(model().analyzeReport());
        EXPECT_EQ(model().analyzeReport()->scanStatus, AnalyzeScanState::unavailable()) << path.toStdString();
        EXPECT_EQ(reportPath(), path.toStdString());
        // The entries are present but empty and no error is set: a folder that cannot be listed is
        // a state of the report, not a failed analysis.
        EXPECT_TRUE(model().analyzeReport()->entries->empty());
        EXPECT_EQ(model().analyzeError(), std::nullopt);
    }
}

TEST_F(ModelAnalysis, AnUnreadableSubfolderGivesTheLowerBoundNotice)
{
    if (test::runningAsRoot())
        GTEST_SKIP() << "the superuser reads every folder";
    const QString path = folder("partly readable");
    const std::string locked = path.toStdString() + "/locked";
    fixture.tempDir().writeFile("partly readable/locked/secret", "x");
    // The secret file is written before this, since mode 0 also bars the test itself from the
    // folder. The mode is put back right after the analysis.
    ASSERT_EQ(::chmod(locked.c_str(), 0), 0);

    ASSERT_TRUE(test::finishes(model().analyze(path)));
    ::chmod(locked.c_str(), 0700);

    ASSERT_TRUE(model().analyzeReport());
    // small, large and locked: the unreadable folder is still listed, although its contents are
    // missing from the totals.
    EXPECT_EQ(model().analyzeReport()->entries->size(), 3U);
    EXPECT_EQ(model().accessNotice(),
        QStringLiteral("Part of %1 could not be read, so the totals are a lower bound.").arg(path));

    // Not withdrawn by a later analysis that read everything.
    ASSERT_TRUE(test::finishes(model().analyze(folder("readable"))));
    EXPECT_EQ(model().accessNotice(),
        QStringLiteral("Part of %1 could not be read, so the totals are a lower bound.").arg(path));
}

TEST_F(ModelAnalysis, OnlyTheNewestRequestPublishesAndEndsTheAnalysis)
{
    const QString first = folder("first");
    const QString second = folder("second");
    engine().hold(EngineCall::analysis);
    const QFuture<void> older = model().analyze(first);
    const QFuture<void> newer = model().analyze(second);
    // Both requests must have reached the engine before one is released, or the order in which
    // they end would not be under the test's control.
    ASSERT_TRUE(test::spinUntil([&] { return engine().held(EngineCall::analysis).size() == 2; }));

    // The older one ends first: dropped, and the newer one is still going.
    engine().release(EngineCall::analysis, first.toStdString());
    // A dropped analysis still finishes its future, so a caller waiting on it is not left hanging.
    ASSERT_TRUE(test::finishes(older));
    EXPECT_EQ(model().analyzeReport(), std::nullopt);
    EXPECT_TRUE(model().isAnalyzing());

    engine().release(EngineCall::analysis, second.toStdString());
    ASSERT_TRUE(test::finishes(newer));
    EXPECT_EQ(reportPath(), second.toStdString());
    EXPECT_FALSE(model().isAnalyzing());

    // The older one ends last: dropped as well.
    const QFuture<void> late = model().analyze(first);
    const QFuture<void> latest = model().analyze(second);
    // Releasing by path let go of one call at a time and left the hold in force, so this second
    // pair is caught as well.
    ASSERT_TRUE(test::spinUntil([&] { return engine().held(EngineCall::analysis).size() == 2; }));
    engine().release(EngineCall::analysis, second.toStdString());
    ASSERT_TRUE(test::finishes(latest));
    EXPECT_FALSE(model().isAnalyzing());
    const quint64 generation = model().analysisGeneration();
    // Generation and spy are taken once the newest report is out, so a change seen after this can
    // come just from the late analysis.
    QSignalSpy reports(&model(), &AppModel::analyzeReportChanged);
    engine().release(EngineCall::analysis, first.toStdString());
    ASSERT_TRUE(test::finishes(late));
    EXPECT_EQ(reports.count(), 0);
    EXPECT_EQ(reportPath(), second.toStdString());
    EXPECT_EQ(model().analyzePath(), second);
    EXPECT_EQ(model().analysisGeneration(), generation);
    // Two pairs of requests: the dropped ones ran in the engine too, and it was their results that
    // were discarded.
    EXPECT_EQ(engine().started(EngineCall::analysis), 4);
}

TEST_F(ModelAnalysis, ARestoredReportStaysAndLeavesTheRunningStateAlone)
{
    const QString path = folder("restored");
    ASSERT_TRUE(test::finishes(model().analyze(path)));
    // A copy, because the model's own report may be replaced while this one is needed for
    // comparison.
    const AnalyzeReport earlier = *model().analyzeReport();

    engine().hold(EngineCall::analysis);
    const QString other = folder("other");
    const QFuture<void> analysis = model().analyze(other);
    // Restoring counts as newer than the running analysis, whose result is dropped when it
    // arrives. That analysis still ends the running state, which is why isAnalyzing() stays true
    // until the release.
    model().restoreAnalysis(path, earlier);
    EXPECT_EQ(model().analyzeReport(), earlier);
    EXPECT_EQ(model().analyzePath(), path);
    EXPECT_EQ(model().analyzeError(), std::nullopt);
    EXPECT_TRUE(model().isAnalyzing());

    engine().releaseAll();
    ASSERT_TRUE(test::finishes(analysis));
    EXPECT_EQ(model().analyzeReport(), earlier);
    EXPECT_EQ(model().analyzePath(), path);
    EXPECT_FALSE(model().isAnalyzing());
}

TEST_F(ModelAnalysis, AnUnreadableProtectedPathsFileRefusesTheAnalysis)
{
    const std::string file
        = fixture.home().toStdString() + "/.local/share/VexoCleaner/protected-paths.txt";
    // Makes a folder where the list file belongs. It cannot be read as a file even by root, which
    // a mode change would not ensure.
    fs::create_directories(file);
    const QString path = folder("refused");

    ASSERT_TRUE(test::finishes(model().analyze(path)));
    // The error shown is the guard's own refusal text, and the count of zero below shows that the
    // engine was not asked at all.
    EXPECT_EQ(model().analyzeError(), model().currentGuard().refusal);
    EXPECT_FALSE(model().analyzeError()->isEmpty());
    EXPECT_FALSE(model().isAnalyzing());
    EXPECT_EQ(model().analyzeReport(), std::nullopt);
    EXPECT_EQ(engine().started(EngineCall::analysis), 0);
}

} // namespace
} // namespace vexo
