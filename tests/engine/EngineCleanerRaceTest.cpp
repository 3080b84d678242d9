#include "core/engine/clean/EngineCleaner.h"

#include "support/FileFixtures.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>

namespace vexo {
namespace {

namespace fs = std::filesystem;
using test::isPresent;
using test::TempDir;

const std::string linkedAncestorText
    = "Its folder is a link to another location, so removing it could delete something elsewhere.";

constexpr int itemCount = 300;
constexpr std::int64_t itemBytes = 4096;
// Each case runs a few cleanups, more until enough items met the swap
// between the guard's check and the removal, within this time.
constexpr auto caseBudget = std::chrono::milliseconds(1500);
constexpr int minimumRounds = 3;
constexpr int wantedLateSwaps = 20;

std::string itemName(int index)
{
    char name[32];
    std::snprintf(name, sizeof name, "item-%03d", index);
    return name;
}

// Where item `index` keeps its data below `folder`: every tenth item is a
// folder with a file in it, the others are files (fewer folders keep the test
// quick on a busy disk, where making and removing folders is slow).
std::string payload(const std::string& folder, int index)
{
    return folder + "/" + itemName(index) + (index % 10 == 0 ? "/data.bin" : "");
}

// Exchanges a folder with a symbolic link (renameat2 RENAME_EXCHANGE) over and
// over on a thread of its own, as an adversary racing the cleaner would, and
// leaves the folder back in place when stopped.
class FolderSwapper {
public:
    FolderSwapper(fs::path folder, fs::path link)
        : folder_(std::move(folder))
        , link_(std::move(link))
        , thread_([this] {
            const auto deadline = std::chrono::steady_clock::now() + 2 * caseBudget;
            while (!isStopping_.load(std::memory_order_relaxed) && std::chrono::steady_clock::now() < deadline) {
                if (exchange())
                    ++exchanges_;
                // A short sleep: waking up preempts the cleaner at some random
                // point even when both threads share one processor.
                std::this_thread::sleep_for(std::chrono::microseconds(20));
            }
        })
    {
    }

    ~FolderSwapper() { stop(); }

    void stop()
    {
        isStopping_ = true;
        if (thread_.joinable())
            thread_.join();
        if (exchanges_ % 2 != 0 && exchange())
            ++exchanges_;
    }

private:
    bool exchange() const
    {
        return ::renameat2(AT_FDCWD, folder_.c_str(), AT_FDCWD, link_.c_str(), RENAME_EXCHANGE) == 0;
    }

    const fs::path folder_;
    const fs::path link_;
    std::atomic<bool> isStopping_ { false };
    long exchanges_ = 0;
    std::thread thread_;
};

struct RaceCase {
    const char* swapped; // home-relative folder exchanged with a link to a look-alike outside
    EngineCleaner::Disposal disposal;
};

// A fake home whose cache folder holds a few hundred items, and a look-alike
// of the same tree outside the home; an ancestor of the items is swapped for
// a link to the look-alike while the cleanup runs.
class EngineCleanerRaceTest : public ::testing::TestWithParam<RaceCase> {
protected:
    EngineCleanerRaceTest()
        : home(dir.makeDir("home").string())
        , root(dir.makeDir("home/Library/Caches").string())
        , lookAlike(dir.makeDir("outside/Library/Caches"))
        , guard(home)
    {
        for (int index = 0; index < itemCount; ++index)
            dir.writeFile(payload("outside/Library/Caches", index), "outside");
    }

    EnginePlan fillCaches() const
    {
        EnginePlan plan { "user-caches", "User caches", EngineTarget::Access::user, false,
            std::chrono::system_clock::now(), {} };
        for (int index = 0; index < itemCount; ++index) {
            // Items left from the round before stay as they are: rewriting a
            // file makes the file system flush it, slow on a busy disk.
            if (!isPresent(payload(root, index)))
                dir.writeFile(payload("home/Library/Caches", index), "cache");
            plan.items.push_back(
                { root + "/" + itemName(index), root, itemBytes, 1, EnginePlanDecision::remove() });
        }
        return plan;
    }

    void expectOutsideIntact(int round) const
    {
        int missing = 0;
        for (int index = 0; index < itemCount; ++index) {
            // Presence alone: a read would update access times, slow under a busy disk.
            if (!isPresent(payload(lookAlike.string(), index)))
                ++missing;
        }
        EXPECT_EQ(missing, 0) << "outside items removed or moved in round " << round;
    }

    TempDir dir;
    std::string home;
    std::string root;
    fs::path lookAlike;
    EngineGuard guard;
};

TEST_P(EngineCleanerRaceTest, AFolderSwappedForALinkDuringTheRunLeavesTheOutsideAlone)
{
    const RaceCase& race = GetParam();
    const fs::path swapped = fs::path(home) / race.swapped;
    const fs::path link = fs::path(home) / (std::string(race.swapped) + "-swap");
    fs::create_directory_symlink(dir.path() / "outside" / race.swapped, link);
    const fs::path trash = fs::path(home) / ".local/share/Trash";

    int lateSwaps = 0; // met after the guard allowed the item: the window that used to be followed
    int rounds = 0;
    const auto end = std::chrono::steady_clock::now() + caseBudget;
    while ((rounds < minimumRounds || lateSwaps < wantedLateSwaps) && std::chrono::steady_clock::now() < end
        && !HasFailure()) {
        ++rounds;
        const EnginePlan plan = fillCaches();
        EngineCleanReport report;
        {
            FolderSwapper swapper(swapped, link);
            report = EngineCleaner::execute(plan, guard, race.disposal, [] { return false; });
        }
        expectOutsideIntact(rounds);

        ASSERT_EQ(report.outcomes.size(), static_cast<std::size_t>(itemCount));
        std::set<std::string> failed;
        for (const EngineRemovalOutcome& outcome : report.outcomes) {
            if (!outcome.error)
                continue;
            failed.insert(outcome.url);
            // Refused by the guard (planned numbers kept) or stopped on the way (nothing counted).
            EXPECT_EQ(outcome.error, linkedAncestorText) << outcome.url;
            EXPECT_TRUE(outcome.byteCount == 0 || outcome.byteCount == itemBytes) << outcome.url;
            if (outcome.byteCount == 0)
                ++lateSwaps;
        }
        EXPECT_EQ(report.freedBytes(), static_cast<std::int64_t>(itemCount - failed.size()) * itemBytes);

        // What is still in the cache folder is exactly what was reported as not removed.
        std::set<std::string> left;
        for (const auto& entry : fs::directory_iterator(root))
            left.insert(entry.path().string());
        std::vector<std::string> mismatched;
        std::set_symmetric_difference(
            left.begin(), left.end(), failed.begin(), failed.end(), std::back_inserter(mismatched));
        EXPECT_TRUE(mismatched.empty()) << mismatched.size() << " items left but reported removed, or the reverse, "
                                        << "in round " << rounds << ", first " << mismatched.front();
        // Items left are filled again and planned anew in the next round.
        for (int index = 0; index < itemCount; ++index) {
            if (left.contains(root + "/" + itemName(index))) {
                EXPECT_TRUE(isPresent(payload(root, index))) << index;
            }
        }
        if (race.disposal == EngineCleaner::Disposal::moveToTrash) {
            // No Trash at all when every item met the swap.
            const bool hasTrash = fs::exists(trash / "files");
            EXPECT_EQ(hasTrash ? test::folderNames(trash / "files").size() : 0, itemCount - failed.size());
            // Set aside rather than removed: removing folders is slow on a busy disk.
            if (hasTrash)
                fs::rename(trash, dir.path() / ("trash-" + std::to_string(rounds)));
        }
    }
    // Otherwise the window this is about was never tried.
    EXPECT_GT(lateSwaps, 0) << "no item met the swap after its check, in " << rounds << " rounds";
}

INSTANTIATE_TEST_SUITE_P(Swaps, EngineCleanerRaceTest,
    ::testing::Values(RaceCase { "Library/Caches", EngineCleaner::Disposal::permanent },
        RaceCase { "Library", EngineCleaner::Disposal::permanent },
        RaceCase { "Library/Caches", EngineCleaner::Disposal::moveToTrash },
        RaceCase { "Library", EngineCleaner::Disposal::moveToTrash }),
    [](const ::testing::TestParamInfo<RaceCase>& info) {
        std::string name = std::string(info.param.disposal == EngineCleaner::Disposal::permanent ? "Permanent" : "Trash")
            + (std::string(info.param.swapped) == "Library" ? "Library" : "Caches");
        return name;
    });

} // namespace
} // namespace vexo
