/*
 * Runs a preview, a cleanup stopped half way and a cleanup of the rest against real files in a
 * temporary home, then compares disk, model, history and operation logs. buildHome() lays out the
 * files and records how many bytes each target should free, and these sums are what the later
 * checks compare with. The stop has to come at a known point, so a clock that can block the worker
 * thread is handed to the model in its environment. The three runs build on each other: history,
 * logs and the freed total grow from one to the next.
 */
#include "app/model/ProtectedPathsFile.h"
#include "core/format/ByteText.h"
#include "core/history/ActivityStore.h"
#include "core/platform/AppPaths.h"
#include "qtsupport/EventLoop.h"
#include "qtsupport/ModelFixture.h"
#include "support/FileFixtures.h"
#include "support/ScannerFixtures.h"
#include "doubles/ManualClock.h"

#include <QCoreApplication>
#include <QThread>
#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>

namespace vexo {
namespace {

namespace fs = std::filesystem;
using test::ModelFixture;

// The fixture's time for the GUI thread; a call from any other thread counts,
// and the `gateAt`-th such call waits until the test opens the gate. The clean
// worker asks for the time twice per target (its scan, its plan), so call 3
// is the start of the second target's scan.
class GatedClock final : public Clock {
public:
    // `gateAt` counts from 1, as the counter is raised before it is compared.
    GatedClock(std::shared_ptr<ManualClock> time, int gateAt)
        : time_(std::move(time))
        , gateAt_(gateAt)
    {
    }

    QDateTime now() const override
    {
        // Calls from the GUI thread pass straight through. That thread runs the test and has to
        // open the gate, so blocking it here would leave nobody to do so.
        if (QThread::currentThread() != QCoreApplication::instance()->thread()) {
            std::unique_lock lock(lock_);
            // Equality, not "at least": one call waits, and later ones pass even if the gate is
            // still closed.
            if (++workerCalls_ == gateAt_) {
                isWaiting_ = true;
                changed_.notify_all();
                // The wait gives up the lock, so isWaiting() and open() can take it meanwhile. A
                // gate opened beforehand lets the call through at once, and after ten seconds it
                // goes on regardless, so a failed test does not hang.
                changed_.wait_for(lock, std::chrono::seconds(10), [this] { return isOpen_; });
            }
        }
        return time_->now();
    }

    bool isWaiting() const
    {
        std::lock_guard guard(lock_);
        return isWaiting_;
    }

    void open()
    {
        std::lock_guard guard(lock_);
        isOpen_ = true;
        changed_.notify_all();
    }

private:
    std::shared_ptr<ManualClock> time_;
    int gateAt_;
    // Mutable because now() is const in the Clock interface, yet has to lock, count and signal.
    // The lock guards the counter and both flags.
    mutable std::mutex lock_;
    mutable std::condition_variable changed_;
    mutable int workerCalls_ = 0;
    mutable bool isWaiting_ = false;
    bool isOpen_ = false;
};

class CleanEndToEnd : public ::testing::Test {
protected:
    CleanEndToEnd()
        : home(fixture.home().toStdString())
    {
        // A fixed answer for the volume's capacities, so the results do not depend on the disk of
        // the machine running the test.
        fixture.volumes->setAnswer(VolumeCapacities { 50'000'000'000, 100'000'000'000 });
    }

    fs::path at(const std::string& relative) const { return fs::path(home) / relative; }

    // A file of `size` bytes; returns the bytes it takes on disk.
    std::int64_t write(const std::string& relative, std::size_t size) const
    {
        // Space on disk, not file length: with 4096-byte blocks a file of 5000 bytes takes 8192.
        // Expected totals built from the plain lengths would not match.
        return test::allocatedBytes(test::writeBytes(at(relative), size));
    }

    // Caches, the Trash and an npm cache, with what must survive a cleanup among them.
    void buildHome()
    {
        // Just what the cleanup may remove is summed. The protected com.keep.me folder, the link
        // and the socket created below are left out.
        cacheBytes = write("Library/Caches/com.example.app/data.bin", 5000)
            + write("Library/Caches/com.example.app/Cache/blob", 12000)
            + write("Library/Caches/com.example.tool.plist", 300);
        write("Library/Caches/com.keep.me/kept.bin", 7000);
        write(outside.str() + "/precious/file.txt", 100);
        // The target lies outside the home, so a cleanup that followed the link would delete
        // precious/file.txt, and the test would notice.
        fs::create_directory_symlink(outside.path() / "precious", at("Library/Caches/outside-link"));
        test::makeSocketFile(at("Library/Caches/sock/s"));
        trashBytes = write(".Trash/app.log", 9000) + write(".Trash/OldApp/old.log", 4000);
        npmBytes = write(".npm/_cacache/index-v5/aa", 6000);

        fs::create_directories(AppPaths::supportDirectory(home));
        std::ofstream(ProtectedPathsFile::location(fixture.model().supportFolder()).toStdString()) << "~/Library/Caches/com.keep.me\n";
    }

    std::vector<ActivityStore::Entry> history() const { return ActivityStore::load(AppPaths::supportDirectory(home)); }

    std::vector<std::string> operationLogs() const
    {
        std::vector<std::string> names;
        const fs::path folder = AppPaths::logsDirectory(home);
        // Iterating a missing folder throws, and before the first run there may be no logs folder.
        if (fs::exists(folder)) {
            for (const auto& entry : fs::directory_iterator(folder))
                names.push_back(entry.path().filename().string());
        }
        // Directory iteration has no defined order, so the names are sorted to give a stable
        // result.
        std::sort(names.begin(), names.end());
        return names;
    }

    // Declared before `home`, which the constructor fills from it.
    ModelFixture fixture;
    test::TempDir outside;
    std::string home;
    std::int64_t cacheBytes = 0;
    std::int64_t trashBytes = 0;
    std::int64_t npmBytes = 0;
};

TEST_F(CleanEndToEnd, PreviewThenACleanupStoppedDuringItsSecondTargetThenTheRest)
{
    buildHome();
    // Call 3 is the start of the second target: two calls for user-caches, then the scan of the
    // trash.
    auto gate = std::make_shared<GatedClock>(fixture.clock, 3);
    AppEnvironment environment = fixture.environment();
    environment.clock = gate;
    AppModel model(std::move(environment));
    model.setEnabledTargetIDs({ "user-caches", "trash", "npm-cache" });
    ASSERT_TRUE(test::finishes(model.bootstrap()));

    // The preview: what would go, nothing removed.
    gate->open();
    // The gate is already open, so the worker passes its third call without waiting and the
    // preview runs to its end.
    ASSERT_TRUE(test::finishes(model.startClean(CleanRunKind::preview)));
    ASSERT_TRUE(model.cleanReport());
    EXPECT_EQ(model.cleanReport()->mode, CleanRunMode::dryRun);
    EXPECT_EQ(model.cleanReport()->sections.size(), 3U);
    EXPECT_TRUE(model.lastCleanWasDryRun());
    // A preview reports what it found and leaves the total of freed bytes at zero.
    EXPECT_EQ(model.lastFoundBytes(), cacheBytes + trashBytes + npmBytes);
    EXPECT_EQ(model.cleanRunningBytes(), cacheBytes + trashBytes + npmBytes);
    EXPECT_EQ(model.cleanProgress(), 1.0);
    EXPECT_EQ(model.totalFreedBytes(), 0);
    // The fixture home is readable, which counts as access.
    EXPECT_EQ(model.accessNotice(), std::nullopt);
    EXPECT_TRUE(fs::exists(at("Library/Caches/com.example.app/data.bin")));
    EXPECT_TRUE(
        test::logTexts(model).contains(QStringLiteral("Preview only: %1 would be freed. Nothing was removed.")
                                  .arg(QString::fromStdString(format::byteText(cacheBytes + trashBytes + npmBytes)))));
    ASSERT_EQ(history().size(), 1U);
    EXPECT_TRUE(history()[0].wasDryRun);
    EXPECT_EQ(history()[0].title, "Cleanup preview");
    EXPECT_EQ(history()[0].arguments, std::vector<std::string> { "clean --preview" });
    EXPECT_EQ(history()[0].byteCount, cacheBytes + trashBytes + npmBytes);
    EXPECT_TRUE(history()[0].paths.empty());

    // The cleanup: Stop while the second target (the Trash) starts.
    auto gated = std::make_shared<GatedClock>(fixture.clock, 3);
    // A second model on the same fixture. The target IDs are not set on it again, yet the results
    // below show it working through the same targets.
    AppEnvironment second = fixture.environment();
    second.clock = gated;
    AppModel cleaner(std::move(second));
    QFuture<void> cleanup = cleaner.startClean(CleanRunKind::clean);
    // Stop is pressed only once the worker is known to stand at the gate, and the gate opens after
    // that. The other way round, the Trash could be emptied before the request arrived.
    ASSERT_TRUE(test::spinUntil([&] { return gated->isWaiting(); }));
    cleaner.stopCurrentRun();
    gated->open();
    ASSERT_TRUE(test::finishes(cleanup));

    EXPECT_FALSE(fs::exists(at("Library/Caches/com.example.app")));
    EXPECT_FALSE(fs::exists(at("Library/Caches/com.example.tool.plist")));
    EXPECT_TRUE(fs::exists(at("Library/Caches/com.keep.me/kept.bin")));
    EXPECT_TRUE(fs::is_symlink(at("Library/Caches/outside-link")));
    EXPECT_TRUE(fs::exists(outside.path() / "precious/file.txt"));
    EXPECT_TRUE(fs::exists(at("Library/Caches/sock/s")));
    EXPECT_TRUE(fs::exists(at(".Trash/app.log")));
    EXPECT_TRUE(fs::exists(at(".npm/_cacache/index-v5/aa")));

    ASSERT_TRUE(cleaner.cleanReport());
    EXPECT_EQ(cleaner.cleanReport()->mode, CleanRunMode::live);
    // The caches and the Trash have a section, as the stop came when the second had begun. The npm
    // cache was not reached.
    EXPECT_EQ(cleaner.cleanReport()->sections.size(), 2U);
    EXPECT_FALSE(cleaner.lastCleanWasDryRun());
    EXPECT_EQ(cleaner.lastFreedBytes(), cacheBytes);
    EXPECT_EQ(cleaner.lastFoundBytes(), std::nullopt);
    EXPECT_EQ(cleaner.cleanError(), std::nullopt);
    EXPECT_EQ(cleaner.totalFreedBytes(), cacheBytes);
    EXPECT_EQ(fixture.defaults->integerValue(QStringLiteral("totalFreedBytes")), cacheBytes);
    ASSERT_TRUE(cleaner.lastRun());
    EXPECT_TRUE(cleaner.lastRun()->wasCancelled);
    // A stop is not a failure: the run is marked as cancelled, but its status stays 0 and no error
    // is set.
    EXPECT_EQ(cleaner.lastRun()->status, 0);
    EXPECT_EQ(cleaner.lastRun()->title, QStringLiteral("Clean up"));
    const QStringList lines = test::logTexts(cleaner);
    // The two removed items are the com.example.app folder, counted once for its two files, and
    // com.example.tool.plist.
    EXPECT_TRUE(lines.contains(QStringLiteral("Application caches: 2 removed, %1 freed")
                                   .arg(QString::fromStdString(format::byteText(cacheBytes)))));
    EXPECT_TRUE(lines.contains(QString::fromStdString(format::byteText(cacheBytes)) + QStringLiteral(" freed.")));
    EXPECT_FALSE(lines.contains(QStringLiteral("npm cache — Package tarballs cached by npm; re-fetched on demand.")));
    EXPECT_TRUE(lines.contains(QStringLiteral("left alone: %1 — Listed in your protected paths.")
                                   .arg(QString::fromStdString(at("Library/Caches/com.keep.me").string()))));

    auto entries = history();
    ASSERT_EQ(entries.size(), 2U);
    // The history is in order of time, so index 1 is the cleanup that followed the preview.
    EXPECT_EQ(entries[1].title, "Cleanup");
    EXPECT_FALSE(entries[1].wasDryRun);
    EXPECT_TRUE(entries[1].wasCancelled);
    EXPECT_EQ(entries[1].byteCount, cacheBytes);
    EXPECT_EQ(entries[1].failures, 0);
    ASSERT_EQ(entries[1].paths.size(), 2U);
    std::int64_t listed = 0;
    for (const auto& path : entries[1].paths) {
        EXPECT_FALSE(path.failed);
        listed += path.byteCount;
    }
    // The bytes listed per path add up to the run's total, so nothing was counted twice or left
    // out.
    EXPECT_EQ(listed, cacheBytes);

    // One operation log per run; the cleanup's holds its lines and its end.
    const auto logs = operationLogs();
    // One from the preview and one from the stopped cleanup.
    ASSERT_EQ(logs.size(), 2U);
    ASSERT_TRUE(cleaner.lastSessionLogURL());
    const std::string logText = test::readText(cleaner.lastSessionLogURL()->toStdString());
    EXPECT_NE(logText.find("clean --remove"), std::string::npos);
    EXPECT_NE(logText.find("Stopping — the current location is finished first, then the run ends."), std::string::npos);
    EXPECT_NE(logText.find("Stopped after"), std::string::npos);

    // The rest, without a Stop: the Trash and the npm cache go.
    ASSERT_TRUE(test::finishes(cleaner.startClean(CleanRunKind::clean)));
    EXPECT_FALSE(fs::exists(at(".Trash/app.log")));
    EXPECT_FALSE(fs::exists(at(".npm/_cacache/index-v5/aa")));
    EXPECT_TRUE(fs::exists(at("Library/Caches/com.keep.me/kept.bin")));
    EXPECT_EQ(operationLogs().size(), 3U);
    // The last run's figure covers the Trash and npm cache alone, while the total adds the caches
    // freed by the stopped run.
    EXPECT_EQ(cleaner.lastFreedBytes(), trashBytes + npmBytes);
    EXPECT_EQ(cleaner.totalFreedBytes(), cacheBytes + trashBytes + npmBytes);
    EXPECT_EQ(fixture.defaults->integerValue(QStringLiteral("totalFreedBytes")), cacheBytes + trashBytes + npmBytes);
    EXPECT_FALSE(cleaner.lastRun()->wasCancelled);
    EXPECT_EQ(history().size(), 3U);
}

} // namespace
} // namespace vexo
