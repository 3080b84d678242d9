#include "app/model/CleanConfirmation.h"
#include "app/model/ProtectedPathsFile.h"
#include "core/history/ActivityStore.h"
#include "core/platform/AppPaths.h"
#include "qtsupport/EventLoop.h"
#include "qtsupport/ModelFixture.h"
#include "support/ScannerFixtures.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace vexo {
namespace {

namespace fs = std::filesystem;
using test::ModelFixture;
using Access = EngineTarget::Access;
using ScriptOutcome = PrivilegedRemovalRunner::ScriptOutcome;

const char* const nothingSelected = "Nothing is selected. Choose at least one kind of file under “What to clean”.";

EngineTarget fixtureTarget(std::string id, std::string name, std::string homePath, Access access = Access::user)
{
    EngineTarget target;
    target.id = std::move(id);
    target.name = std::move(name);
    target.detail = "A fixture folder.";
    target.access = access;
    target.homePaths = { std::move(homePath) };
    target.isSafeByDefault = true;
    return target;
}

// The listed paths with one status for all of them, as the script reports.
std::string statusLines(const std::string& listPath, const std::string& status)
{
    std::ifstream list(listPath);
    std::ostringstream output;
    for (std::string path; std::getline(list, path);)
        output << status << '\t' << path << '\n';
    return output.str();
}

class CleanFlow : public ::testing::Test {
protected:
    CleanFlow()
        : home(fixture.home().toStdString())
    {
        fixture.volumes->setAnswer(VolumeCapacities { 1'000'000'000, 100'000'000'000 });
    }

    AppModel& model() { return fixture.model(); }
    fs::path at(const std::string& relative) const { return fs::path(home) / relative; }

    void writeItems(const std::string& folder, int count) const
    {
        for (int i = 0; i < count; ++i)
            test::writeBytes(at(folder) / ("item" + std::to_string(i)), 4096);
    }

    void answerAdministratorStep(PrivilegedRemovalRunner::ScriptFunction script)
    {
        fixture.privilegedRunners->setScript(std::move(script), { home + "/Sys/a" }, fixture.tempDir().str());
    }

    QStringList logTexts() { return test::logTexts(model()); }

    std::vector<ActivityStore::Entry> history() const { return ActivityStore::load(AppPaths::supportDirectory(home)); }

    ModelFixture fixture;
    std::string home;
};

TEST(CleanFlowRefusals, AnEmptySelectionIsRefusedWithoutARun)
{
    const std::vector<std::function<QFuture<void>(AppModel&)>> actions = {
        [](AppModel& model) {
            model.requestClean();
            return QtFuture::makeReadyFuture();
        },
        [](AppModel& model) { return model.startClean(CleanRunKind::preview); },
        [](AppModel& model) { return model.startClean(CleanRunKind::clean); },
    };
    for (const auto& action : actions) {
        ModelFixture fixture;
        AppModel& model = fixture.model();
        model.setEnabledTargetIDs({});
        ASSERT_TRUE(test::finishes(action(model)));
        EXPECT_EQ(model.cleanError(), QString::fromUtf8(nothingSelected));
        EXPECT_FALSE(model.isConfirmingClean());
        EXPECT_TRUE(model.log().empty());
        EXPECT_FALSE(model.lastRun());
        EXPECT_FALSE(model.cleanReport());
    }
}

TEST_F(CleanFlow, WhileARunIsGoingNothingStarts)
{
    const auto running = model().beginRun(QStringLiteral("Other"), { QStringLiteral("other") });
    ASSERT_TRUE(running);
    model().updateCleanProgress(0.3, QStringLiteral("Stage"), 10);
    const auto logSize = model().log().size();

    model().requestClean();
    EXPECT_FALSE(model().isConfirmingClean());
    EXPECT_EQ(model().cleanError(), std::nullopt);
    EXPECT_EQ(model().log().size(), logSize);

    ASSERT_TRUE(test::finishes(model().startClean(CleanRunKind::preview)));
    EXPECT_EQ(model().log().back().kind, LogLine::Kind::warning);
    EXPECT_EQ(model().log().back().text, QStringLiteral("An operation is already running; wait for it to finish."));
    EXPECT_EQ(model().runningTitle(), QStringLiteral("Other"));
    EXPECT_EQ(model().cleanProgress(), 0.3);
    EXPECT_EQ(model().cleanStageName(), QStringLiteral("Stage"));

    const auto beforeTrash = model().log().size();
    ASSERT_TRUE(test::finishes(model().emptyTrash()));
    EXPECT_EQ(model().log().size(), beforeTrash);
    EXPECT_EQ(model().cleanError(), std::nullopt);
}

TEST_F(CleanFlow, EmptyingTheTrashWithoutAccessDoesNothing)
{
    test::writeBytes(at(".local/share/Trash/files/old.txt"), 100);
    fixture.probeOpener->plant(home, EACCES);
    model().refreshAccess();
    ASSERT_FALSE(model().hasFullDiskAccess());
    ASSERT_FALSE(model().canEmptyTrash());
    ASSERT_TRUE(test::finishes(model().emptyTrash()));
    EXPECT_TRUE(model().log().empty());
    EXPECT_EQ(model().cleanError(), std::nullopt);
    EXPECT_FALSE(model().lastRun());
    EXPECT_TRUE(fs::exists(at(".local/share/Trash/files/old.txt")));
}

TEST_F(CleanFlow, EmptyingTheTrashTakesTheTrashWhateverIsSelected)
{
    test::writeBytes(at(".local/share/Trash/files/old.txt"), 100);
    test::writeBytes(at(".local/share/Trash/info/old.txt.trashinfo"), 60);
    model().setEnabledTargetIDs({});
    model().refreshAccess();
    ASSERT_TRUE(model().canEmptyTrash());
    ASSERT_TRUE(test::finishes(model().emptyTrash()));

    EXPECT_FALSE(fs::exists(at(".local/share/Trash/files/old.txt")));
    EXPECT_FALSE(fs::exists(at(".local/share/Trash/info/old.txt.trashinfo")));
    ASSERT_TRUE(model().lastRun());
    EXPECT_EQ(model().lastRun()->title, QStringLiteral("Empty Trash"));
    EXPECT_EQ(model().lastRun()->arguments, QStringList { QStringLiteral("clean --remove --trash") });
    const auto entries = history();
    ASSERT_EQ(entries.size(), 1U);
    EXPECT_EQ(entries[0].title, "Empty Trash");
    EXPECT_EQ(entries[0].paths.size(), 1U);
    EXPECT_EQ(model().lastFreedBytes(), entries[0].byteCount);
    EXPECT_GT(model().totalFreedBytes(), 0);
    EXPECT_EQ(model().cleanError(), std::nullopt);
    // Access was granted, so no notice is left.
    EXPECT_EQ(model().accessNotice(), std::nullopt);
}

// Links the user trashed go with "Empty Trash", each as the link itself: the
// file and the folder they point at stay.
TEST_F(CleanFlow, EmptyingTheTrashRemovesTrashedLinksNotWhatTheyPointAt)
{
    const fs::path outside = fixture.tempDir().makeDir("elsewhere");
    test::writeBytes(outside / "report.pdf", 40'000);
    test::writeBytes(outside / "photos/one.jpg", 40'000);
    fs::create_directories(at(".local/share/Trash/files"));
    fs::create_symlink(outside / "report.pdf", at(".local/share/Trash/files/report-link"));
    fs::create_symlink(outside / "photos", at(".local/share/Trash/files/photos-link"));
    test::writeBytes(at(".local/share/Trash/info/report-link.trashinfo"), 60);
    test::writeBytes(at(".local/share/Trash/info/photos-link.trashinfo"), 60);
    model().refreshAccess();
    ASSERT_TRUE(test::finishes(model().emptyTrash()));

    EXPECT_EQ(model().cleanError(), std::nullopt);
    EXPECT_TRUE(fs::is_empty(at(".local/share/Trash/files")));
    EXPECT_TRUE(fs::is_empty(at(".local/share/Trash/info")));
    EXPECT_EQ(fs::file_size(outside / "report.pdf"), 40'000U);
    EXPECT_EQ(fs::file_size(outside / "photos/one.jpg"), 40'000U);
    const auto entries = history();
    ASSERT_EQ(entries.size(), 1U);
    EXPECT_EQ(entries[0].paths.size(), 2U);
}

// The Trash is where the desktop keeps it: in $XDG_DATA_HOME, or behind a
// linked ~/.local. Its size and "Empty Trash" follow it there, and a Trash
// that is not the desktop's is never touched.
TEST_F(CleanFlow, EmptyingTheTrashTakesItWhereTheDesktopKeepsIt)
{
    for (const bool usesDataHome : { true, false }) {
        SCOPED_TRACE(usesDataHome ? "XDG_DATA_HOME" : "linked ~/.local");
        ModelFixture machine;
        const std::string machineHome = machine.home().toStdString();
        fs::path trash;
        if (usesDataHome) {
            const std::string dataHome = machine.tempDir().makeDir("data").string();
            machine.dataHome = QString::fromStdString(dataHome);
            trash = fs::path(dataHome) / "Trash";
            test::writeBytes(fs::path(machineHome) / ".local/share/Trash/files/kept.txt", 100);
        } else {
            const fs::path disk = machine.tempDir().makeDir("disk/local");
            fs::create_symlink(disk, fs::path(machineHome) / ".local");
            trash = disk / "share/Trash";
        }
        test::writeBytes(trash / "files/old.txt", 40'000);
        test::writeBytes(trash / "info/old.txt.trashinfo", 60);
        AppModel& shown = machine.model();
        shown.refreshAccess();
        ASSERT_TRUE(test::finishes(shown.refreshStatus(true)));
        EXPECT_GE(shown.trashBytes().value_or(0), 40'000);
        ASSERT_TRUE(shown.canEmptyTrash());
        ASSERT_TRUE(test::finishes(shown.emptyTrash()));

        EXPECT_EQ(shown.cleanError(), std::nullopt);
        ASSERT_TRUE(shown.lastRun());
        EXPECT_GE(shown.lastFreedBytes(), 40'000);
        EXPECT_FALSE(fs::exists(trash / "files/old.txt"));
        EXPECT_FALSE(fs::exists(trash / "info/old.txt.trashinfo"));
        if (usesDataHome) {
            EXPECT_TRUE(fs::exists(fs::path(machineHome) / ".local/share/Trash/files/kept.txt"));
        }
    }
}

TEST_F(CleanFlow, ARefusedConfirmationEndsTheRunWithNothingTouched)
{
    writeItems("Library/Caches/com.example", 1);
    model().setEnabledTargetIDs({ "user-caches" });
    model().setRequireBiometrics(true);
    fixture.identity->capability = IdentityCapability { true, BiometryKind::touchID };
    fixture.identity->reply
        = IdentityReply { false, IdentityError { IdentityErrorCode::userCancel, QStringLiteral("Cancelled.") } };
    model().refreshAccess();
    model().updateCleanProgress(0.4, std::nullopt, 0);
    ASSERT_TRUE(test::finishes(model().startClean(CleanRunKind::clean)));

    EXPECT_TRUE(fs::exists(at("Library/Caches/com.example/item0")));
    EXPECT_EQ(fixture.identity->reasons.size(), 1);
    const QStringList lines = logTexts();
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], QStringLiteral("Clean up"));
    EXPECT_EQ(lines[1], QStringLiteral("clean --remove"));
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("Finished in ")));
    EXPECT_EQ(model().cleanProgress(), 0.0);
    EXPECT_FALSE(model().cleanReport());
    EXPECT_TRUE(history().empty());
    EXPECT_EQ(model().lastRun()->status, 0);
    EXPECT_FALSE(model().lastRun()->wasCancelled);
    EXPECT_FALSE(model().isRunning());

    // Allowed: the same run goes ahead.
    fixture.identity->reply = IdentityReply { true, std::nullopt };
    ASSERT_TRUE(test::finishes(model().startClean(CleanRunKind::clean)));
    EXPECT_FALSE(fs::exists(at("Library/Caches/com.example")));
    EXPECT_EQ(fixture.identity->reasons.size(), 2);
}

TEST_F(CleanFlow, RequestingACleanRaisesTheConfirmationForTheSelection)
{
    model().setEnabledTargetIDs({ "npm-cache", "user-caches", "trash" });
    QSignalSpy raised(&model(), &AppModel::isConfirmingCleanChanged);
    model().requestClean();
    EXPECT_TRUE(model().isConfirmingClean());
    EXPECT_EQ(raised.count(), 1);
    EXPECT_EQ(model().cleanError(), std::nullopt);
    EXPECT_TRUE(model().cleanConfirmationText().startsWith(
        QStringLiteral("This removes files from 3 location(s): Application caches, Trash, npm cache.\n\n")));
    EXPECT_EQ(model().cleanConfirmationText(), cleanConfirmationText(model().selectedTargets(), std::nullopt, true));
    model().setConfirmingClean(false);
    EXPECT_FALSE(model().isConfirmingClean());
}

TEST_F(CleanFlow, ProgressIsClampedAndAnAbsentStageKeepsTheLastName)
{
    QSignalSpy bytes(&model(), &AppModel::cleanRunningBytesChanged);
    model().updateCleanProgress(-0.5, QStringLiteral("Caches"), 100);
    EXPECT_EQ(model().cleanProgress(), 0.0);
    EXPECT_EQ(model().cleanStageName(), QStringLiteral("Caches"));
    model().updateCleanProgress(1.7, std::nullopt, 50);
    EXPECT_EQ(model().cleanProgress(), 1.0);
    EXPECT_EQ(model().cleanStageName(), QStringLiteral("Caches"));
    EXPECT_EQ(model().cleanRunningBytes(), 150);
    EXPECT_EQ(bytes.count(), 2);
}

TEST_F(CleanFlow, AnUnreadableProtectedPathsFileRefusesTheRun)
{
    // A folder where the list should be: it exists and cannot be read as a file.
    const fs::path file = ProtectedPathsFile::location(fixture.model().supportFolder()).toStdString();
    fs::create_directories(file);
    writeItems("Library/Caches/com.example", 1);
    model().setEnabledTargetIDs({ "user-caches" });
    ASSERT_TRUE(test::finishes(model().startClean(CleanRunKind::clean)));

    ASSERT_TRUE(model().cleanError());
    EXPECT_TRUE(model().cleanError()->contains(QString::fromStdString(file.string())));
    EXPECT_TRUE(model().cleanError()->contains(QStringLiteral("nothing is removed until the file can be read")));
    EXPECT_FALSE(model().lastRun());
    EXPECT_TRUE(model().log().empty());
    EXPECT_TRUE(fs::exists(at("Library/Caches/com.example/item0")));
}

// The window's thread held (busy) while the worker finishes the first of two
// locations: the worker must not begin the second before the window shows it.
class HeldWindow : public CleanFlow {
protected:
    // Runs two locations and, once the window has taken the first one's start,
    // holds the window's thread for 300 ms and then does `whileShown` there.
    // The hold is queued from inside the start itself, so it runs before
    // anything the worker can post afterwards: the second start, if the
    // worker sent it, is still waiting when `whileShown` runs.
    QFuture<void> runTwoLocations(const std::function<void()>& whileShown)
    {
        writeItems("Work/first", 3);
        writeItems("Work/second", 3);
        QObject holder;
        bool isHeld = false;
        bool isDone = false;
        QObject::connect(
            &model(), &AppModel::cleanStageNameChanged, &holder,
            [&] {
                if (isHeld || model().cleanStageName() != QStringLiteral("First location"))
                    return;
                isHeld = true;
                QMetaObject::invokeMethod(
                    &holder,
                    [&] {
                        std::this_thread::sleep_for(std::chrono::milliseconds(300));
                        // Still what the window shows: nothing has been handed to it meanwhile.
                        EXPECT_EQ(model().cleanStageName(), QStringLiteral("First location"));
                        whileShown();
                        isDone = true;
                    },
                    Qt::QueuedConnection);
            },
            Qt::DirectConnection);
        QFuture<void> run = model().performClean(CleanRunKind::clean,
            { fixtureTarget("first", "First location", "Work/first"),
                fixtureTarget("second", "Second location", "Work/second") });
        EXPECT_TRUE(test::spinUntil([&] { return isDone; }));
        return run;
    }

    void expectSecondUntouched() const
    {
        for (int item = 0; item < 3; ++item)
            EXPECT_TRUE(fs::exists(at("Work/second/item" + std::to_string(item)))) << item;
    }
};

TEST_F(HeldWindow, AStopPressedWhileALocationIsShownNeverLetsTheNextOneBeTouched)
{
    QFuture<void> run = runTwoLocations([this] { model().stopCurrentRun(); });
    ASSERT_TRUE(test::finishes(run));

    expectSecondUntouched();
    EXPECT_FALSE(fs::exists(at("Work/first/item0")));
    ASSERT_TRUE(model().cleanReport());
    ASSERT_EQ(model().cleanReport()->sections.size(), 1U);
    EXPECT_TRUE(model().lastRun()->wasCancelled);
}

// Stop pressed as the window takes a location's start, or queued before it,
// with the window's thread then held for 300 ms or not.
class StopAtAStart : public CleanFlow {
protected:
    enum class When { beforeTheFirstStart, asTheSecondStartIsTaken, queuedBeforeTheSecondStart };

    void runTwoLocations(When when, bool holdsTheWindow)
    {
        writeItems("Work/first", 3);
        writeItems("Work/second", 3);
        QObject holder;
        bool isStopped = false;
        auto stop = [&] {
            model().stopCurrentRun();
            isStopped = true;
            if (holdsTheWindow)
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
        };
        QObject::connect(
            &model(), &AppModel::cleanStageNameChanged, &holder,
            [&] {
                if (isStopped)
                    return;
                if (when == When::asTheSecondStartIsTaken && model().cleanStageName() == QStringLiteral("Second location"))
                    stop();
                else if (when == When::queuedBeforeTheSecondStart
                    && model().cleanStageName() == QStringLiteral("First location"))
                    // Queued now, it runs before anything the worker posts later.
                    QMetaObject::invokeMethod(&holder, stop, Qt::QueuedConnection);
            },
            Qt::DirectConnection);
        QFuture<void> run = model().performClean(CleanRunKind::clean,
            { fixtureTarget("first", "First location", "Work/first"),
                fixtureTarget("second", "Second location", "Work/second") });
        if (when == When::beforeTheFirstStart)
            stop();
        ASSERT_TRUE(test::finishes(run));
        ASSERT_TRUE(isStopped);
    }

    // The run's summary lines ("  N item(s), size"), one per location reached.
    std::size_t summaryLines()
    {
        std::size_t count = 0;
        for (const QString& text : logTexts())
            count += text.startsWith(QStringLiteral("  ")) && text.contains(QStringLiteral(" item(s), ")) ? 1 : 0;
        return count;
    }
};

TEST_F(StopAtAStart, ALocationWhoseStartTheWindowTookKeepsItsOutcomeAndSummary)
{
    for (bool holdsTheWindow : { false, true }) {
        SCOPED_TRACE(holdsTheWindow ? "window held" : "window free");
        fixture.restartModel();
        runTwoLocations(When::asTheSecondStartIsTaken, holdsTheWindow);

        EXPECT_FALSE(fs::exists(at("Work/first/item0")));
        ASSERT_TRUE(model().cleanReport());
        ASSERT_EQ(model().cleanReport()->sections.size(), 2U);
        EXPECT_EQ(summaryLines(), 2U);
        EXPECT_TRUE(model().lastRun()->wasCancelled);
    }
}

TEST_F(StopAtAStart, AStopBeforeTheWindowTakesAStartEndsTheRunWithoutThatLocation)
{
    for (bool holdsTheWindow : { false, true }) {
        SCOPED_TRACE(holdsTheWindow ? "window held" : "window free");
        fixture.restartModel();
        runTwoLocations(When::queuedBeforeTheSecondStart, holdsTheWindow);

        for (int item = 0; item < 3; ++item)
            EXPECT_TRUE(fs::exists(at("Work/second/item" + std::to_string(item)))) << item;
        ASSERT_TRUE(model().cleanReport());
        ASSERT_EQ(model().cleanReport()->sections.size(), 1U);
        EXPECT_EQ(summaryLines(), 1U);
        EXPECT_TRUE(model().lastRun()->wasCancelled);
    }
}

TEST_F(StopAtAStart, AStopBeforeTheFirstStartTouchesNothing)
{
    for (bool holdsTheWindow : { false, true }) {
        SCOPED_TRACE(holdsTheWindow ? "window held" : "window free");
        fixture.restartModel();
        runTwoLocations(When::beforeTheFirstStart, holdsTheWindow);

        EXPECT_TRUE(fs::exists(at("Work/first/item0")));
        EXPECT_TRUE(fs::exists(at("Work/second/item0")));
        EXPECT_EQ(summaryLines(), 0U);
        EXPECT_TRUE(!model().cleanReport() || model().cleanReport()->sections.empty());
    }
}

TEST_F(HeldWindow, QuittingWhileTheWorkerWaitsForTheWindowEndsTheRun)
{
    // The model goes at once: its worker gives up waiting rather than hold
    // it, so the pools find nothing running when the model goes. A worker
    // still waiting would be abandoned after WorkPools::quitWait, with a
    // warning; neither the model's end nor the second location may wait for that.
    static std::mutex lock;
    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext&, const QString& text) {
            const std::lock_guard guard(lock);
            if (type == QtWarningMsg)
                warnings.append(text);
        });
    runTwoLocations([this] { fixture.restartModel(); });
    qInstallMessageHandler(previous);
    const std::lock_guard guard(lock);
    EXPECT_FALSE(warnings.contains(QStringLiteral("Work was still running at quit; it is abandoned.")))
        << warnings.join(QLatin1Char('\n')).toStdString();
    expectSecondUntouched();
}

TEST_F(CleanFlow, AFailedItemSetsTheErrorTheStatusAndAFailedHistoryPath)
{
    writeItems("Work/one", 1);
    writeItems("Sys/a", 2);
    answerAdministratorStep(
        [](const std::string& listPath, const std::string&, const PrivilegedRemovalRunner::CancellationTest&) {
            return ScriptOutcome::finished(statusLines(listPath, "fail"));
        });
    ASSERT_TRUE(test::finishes(model().performClean(CleanRunKind::clean,
        { fixtureTarget("one", "Target one", "Work/one"),
            fixtureTarget("a", "System A", "Sys/a", Access::administrator) })));

    EXPECT_EQ(model().cleanError(),
        QStringLiteral("Some items could not be removed. The list marks each one with the reason."));
    ASSERT_TRUE(model().lastRun());
    EXPECT_EQ(model().lastRun()->status, 1);
    EXPECT_FALSE(model().lastRun()->wasCancelled);
    EXPECT_EQ(model().cleanReport()->exitStatus, 1);
    const QStringList lines = logTexts();
    EXPECT_TRUE(lines.contains(QStringLiteral("System A: 2 item(s) could not be removed.")));
    EXPECT_TRUE(lines.contains(QString::fromStdString(at("Sys/a/item0").string())
        + QStringLiteral(" — macOS would not remove this, even with administrator rights. It may be in use.")));
    EXPECT_TRUE(lines.back().startsWith(QStringLiteral("Finished with 1 problem(s) in ")));

    const auto entries = history();
    ASSERT_EQ(entries.size(), 1U);
    EXPECT_EQ(entries[0].failures, 2);
    ASSERT_EQ(entries[0].paths.size(), 3U);
    EXPECT_FALSE(entries[0].paths[0].failed);
    EXPECT_EQ(entries[0].paths[0].byteCount, 4096);
    for (std::size_t i = 1; i < 3; ++i) {
        EXPECT_TRUE(entries[0].paths[i].failed);
        EXPECT_EQ(entries[0].paths[i].byteCount, 0);
    }
    EXPECT_EQ(model().lastFreedBytes(), 4096);
}

TEST_F(CleanFlow, ADismissedPasswordPromptSaysSystemFilesWereLeft)
{
    writeItems("Sys/a", 1);
    answerAdministratorStep(
        [](const std::string&, const std::string&, const PrivilegedRemovalRunner::CancellationTest&) {
            return ScriptOutcome::cancelled();
        });
    ASSERT_TRUE(test::finishes(
        model().performClean(CleanRunKind::clean, { fixtureTarget("a", "System A", "Sys/a", Access::administrator) })));

    EXPECT_EQ(model().cleanError(),
        QStringLiteral("The password prompt was cancelled, so system files were left as they were. Everything else "
                       "was cleaned."));
    EXPECT_EQ(model().lastRun()->status, 1);
    EXPECT_TRUE(model().lastRun()->wasCancelled);
    EXPECT_TRUE(fs::exists(at("Sys/a/item0")));
}

TEST_F(CleanFlow, StopDuringTheAdministratorStepIsNoDismissedPrompt)
{
    writeItems("Sys/a", 1);
    auto isWaiting = std::make_shared<std::atomic<bool>>(false);
    answerAdministratorStep([isWaiting](const std::string&, const std::string&,
                                const PrivilegedRemovalRunner::CancellationTest& isCancelled) {
        *isWaiting = true;
        for (int i = 0; i < 2000 && !isCancelled(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return ScriptOutcome::cancelled();
    });
    QFuture<void> run
        = model().performClean(CleanRunKind::clean, { fixtureTarget("a", "System A", "Sys/a", Access::administrator) });
    ASSERT_TRUE(test::spinUntil([&] { return isWaiting->load(); }));
    model().stopCurrentRun();
    ASSERT_TRUE(test::finishes(run));

    EXPECT_EQ(model().cleanError(), std::nullopt);
    EXPECT_TRUE(model().lastRun()->wasCancelled);
    EXPECT_EQ(model().lastRun()->status, 1);
}

// Space that the volume takes: a large file without writing its bytes.
void allocate(const fs::path& path, off_t size)
{
    fs::create_directories(path.parent_path());
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(descriptor, 0);
    ASSERT_EQ(::posix_fallocate(descriptor, 0, size), 0);
    ::close(descriptor);
}

TEST_F(CleanFlow, SpaceThatDoesNotShowAsFreeAsksForSnapshots)
{
    // The volume's free space stays as it was, so less than half of the freed
    // bytes came back.
    model().refreshCapacities();
    for (const bool hasSnapshots : { true, false }) {
        allocate(at("Work/big/blob"), 209715200 + 8192);
        fixture.snapshots->setAnswer(hasSnapshots);
        const int asked = fixture.snapshots->questions();
        ASSERT_TRUE(
            test::finishes(model().performClean(CleanRunKind::clean, { fixtureTarget("big", "Big", "Work/big") })));
        EXPECT_GT(*model().lastFreedBytes(), 209715200);
        EXPECT_EQ(fixture.snapshots->questions(), asked + 1);
        EXPECT_EQ(model().spaceNotYetReturnedReason(),
            hasSnapshots ? QStringLiteral(
                "Part of this space will show as free within a day, once macOS clears its Time Machine copy.")
                         : QStringLiteral("macOS may take a little while to show all of this space as free."));
    }

    // A small cleanup asks nothing and clears the reason.
    writeItems("Work/small", 1);
    const int asked = fixture.snapshots->questions();
    ASSERT_TRUE(
        test::finishes(model().performClean(CleanRunKind::clean, { fixtureTarget("small", "Small", "Work/small") })));
    EXPECT_EQ(fixture.snapshots->questions(), asked);
    EXPECT_EQ(model().spaceNotYetReturnedReason(), std::nullopt);
}

TEST_F(CleanFlow, AHistoryThatCannotBeWrittenIsSaidAndTheRunEndsNormally)
{
    fs::create_directories(fs::path(AppPaths::supportDirectory(home)) / "history.json");
    writeItems("Work/one", 1);
    ASSERT_TRUE(test::finishes(
        model().performClean(CleanRunKind::preview, { fixtureTarget("one", "Target one", "Work/one") })));
    const QStringList lines = logTexts();
    const auto warning
        = lines.indexOf(QStringLiteral("The history file could not be written; this run is only in the log above."));
    ASSERT_GE(warning, 0);
    EXPECT_EQ(warning, lines.size() - 2);
    EXPECT_TRUE(lines.back().startsWith(QStringLiteral("Finished in ")));
    EXPECT_EQ(model().lastRun()->status, 0);
}

TEST_F(CleanFlow, APreviewKeepsTheLiveFiguresAndTheTotal)
{
    model().setTotalFreedBytes(500);
    writeItems("Work/one", 2);
    ASSERT_TRUE(test::finishes(
        model().performClean(CleanRunKind::preview, { fixtureTarget("one", "Target one", "Work/one") })));
    EXPECT_EQ(model().lastFoundBytes(), 8192);
    EXPECT_EQ(model().lastFreedBytes(), std::nullopt);
    EXPECT_EQ(model().totalFreedBytes(), 500);
    EXPECT_TRUE(model().lastCleanWasDryRun());
    EXPECT_EQ(fixture.privilegedRunners->runnersMade(), 0);
    // The report's raw output is the log before the closing lines.
    EXPECT_EQ(model().cleanReport()->rawOutput.find("Preview only:"), std::string::npos);
    EXPECT_NE(model().cleanReport()->rawOutput.find("  2 item(s), 8 KB"), std::string::npos);
}

TEST_F(CleanFlow, SystemLocationsAreLookedForUnderTheEnginesRoot)
{
    // The fixture machine's /var/tmp, never this machine's.
    const fs::path fixtureItem = fs::path(fixture.root().toStdString()) / "var/tmp/left-behind";
    test::writeBytes(fixtureItem, 4096);
    EngineTarget shared = fixtureTarget("shared", "Shared files", "Unused", Access::administrator);
    shared.homePaths.clear();
    shared.absolutePaths = { "/var/tmp" };
    ASSERT_TRUE(test::finishes(model().performClean(CleanRunKind::preview, { shared })));
    ASSERT_TRUE(model().cleanReport().has_value());
    std::vector<std::string> paths;
    for (const auto& section : model().cleanReport()->sections)
        for (const auto& item : section.items)
            paths.push_back(item.path.value_or(""));
    EXPECT_EQ(paths, std::vector<std::string> { fixtureItem.string() });
}

} // namespace
} // namespace vexo
