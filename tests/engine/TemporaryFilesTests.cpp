// The temporary-files target on Linux: a fixture system root with its own
// /tmp and /var/tmp, scanned as the program scans the real ones, and the
// administrator script run unelevated over the fixture's roots (tests never
// elevate; under CI the script still runs as root).
#include "core/engine/admin/PrivilegedExecution.h"
#include "core/engine/catalog/EngineCatalog.h"
#include "core/engine/catalog/RecoveryData.h"
#include "core/engine/clean/EngineScanner.h"

#include "support/FileFixtures.h"
#include "support/PrivilegedRemovalFixtures.h"
#include "support/ScannerFixtures.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <ctime>
#include <filesystem>
#include <map>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace vexo {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::system_clock;
using Runner = PrivilegedRemovalRunner;
using test::daysAgo;

const std::string inUse = "In use by a running program.";
const std::string usedRecently = "Used in the last 3 day(s), so it may still be needed.";
const std::string notReadable = "Not readable by this process (Full Disk Access may be required).";
const std::string holdsRecoveryData
    = "Holds an editor's or program's recovery data, and only whole items are removed here, so it was left alone.";
// The user nobody: another local user who owns items in /tmp.
constexpr uid_t otherUser = 65534;

// Both times of every entry of a tree, the top included.
void age(const fs::path& top, double days)
{
    test::ageTree(top, daysAgo(days), daysAgo(days));
}

class TemporaryFiles : public ::testing::Test {
protected:
    TemporaryFiles()
    {
        // Like the real ones: anyone may create, only owners may rename.
        fs::permissions(tmp, fs::perms::all | fs::perms::sticky_bit);
        fs::permissions(varTmp, fs::perms::all | fs::perms::sticky_bit);
    }

    EngineScanResult scan() const
    {
        return EngineScanner::scan(target, guard, home, std::nullopt, true, Clock::now(), {}, {}, {}, root);
    }

    // The scan's items removed through the administrator step, its helper
    // run unelevated over the fixture's roots.
    std::vector<EngineCleanReport> removeAsAdministrator(const EngineScanResult& result) const
    {
        EnginePlan plan { target.id, target.name, EngineTarget::Access::administrator, false, Clock::now(), {} };
        for (const EngineScanItem& item : result.items)
            plan.items.push_back(
                { item.url, item.rootPath, item.byteCount, item.fileCount, EnginePlanDecision::remove() });
        const std::vector<std::string> roots { varTmp.string(), tmp.string() };
        const PrivilegedToolOptions options = test::helperOptions(roots);
        const Runner runner(
            [&options](
                const std::string& list, const std::string& digest, const Runner::CancellationTest& isCancelled) {
                return Runner::runThroughTool(list, digest, false, 120, isCancelled, options);
            },
            dir.makeDir("work").string(), roots);
        return EngineCleaner::executePrivileged({ plan }, guard, runner, [] { return false; });
    }

    static std::map<std::string, std::string> reasons(const EngineScanResult& result)
    {
        std::map<std::string, std::string> byPath;
        for (const EngineScanSkip& skip : result.skips)
            byPath[skip.path] = skip.reason;
        return byPath;
    }

    static std::vector<std::string> itemPaths(const EngineScanResult& result)
    {
        std::vector<std::string> paths;
        for (const EngineScanItem& item : result.items)
            paths.push_back(item.url);
        std::sort(paths.begin(), paths.end());
        return paths;
    }

    const EngineTarget& target = []() -> const EngineTarget& {
        for (const EngineTarget& one : EngineCatalog::administratorTargets()) {
            if (one.id == "temporary-files")
                return one;
        }
        throw std::runtime_error("no temporary-files target");
    }();
    test::TempDir dir;
    std::string home = dir.makeDir("home").string();
    std::string root = dir.makeDir("root").string();
    fs::path tmp = dir.makeDir("root/tmp");
    fs::path varTmp = dir.makeDir("root/var/tmp");
    EngineGuard guard { home };
};

TEST_F(TemporaryFiles, OnlyOldItemsGoAndNeverWhatServicesAndSessionsKeep)
{
    test::writeBytes(tmp / "old-download.iso", 5000);
    test::writeBytes(tmp / "old-build/obj/a.o", 3000);
    test::writeBytes(varTmp / "old-cache.bin", 2000);
    test::writeBytes(tmp / "fresh.txt", 100);
    test::writeBytes(tmp / "old-folder-fresh-inside/now.txt", 100);
    test::writeBytes(tmp / "systemd-private-0123abcd-colord.service-AbCdEf/tmp/state", 10);
    test::writeBytes(varTmp / "systemd-private-0123abcd-chronyd.service-GhIjKl/tmp/state", 10);
    fs::create_directories(tmp / ".X11-unix");
    fs::create_directories(tmp / ".ICE-unix");
    fs::create_directories(tmp / ".XIM-unix");
    fs::create_directories(tmp / ".font-unix");
    fs::create_directories(tmp / "snap-private-tmp");
    test::writeBytes(tmp / ".X0-lock", 11);
    test::writeBytes(tmp / ".X1024-lock", 11);
    test::makeSocketFile(tmp / "ssh-XXXXabcd/agent.1234");
    for (const char* name :
        { "old-download.iso", "old-build", "systemd-private-0123abcd-colord.service-AbCdEf", ".X11-unix", ".ICE-unix",
            ".XIM-unix", ".font-unix", "snap-private-tmp", ".X0-lock", ".X1024-lock", "ssh-XXXXabcd" })
        age(tmp / name, 30);
    age(varTmp / "old-cache.bin", 4);
    age(varTmp / "systemd-private-0123abcd-chronyd.service-GhIjKl", 30);
    test::setTimes(tmp / "old-folder-fresh-inside", daysAgo(10), daysAgo(10));

    const EngineScanResult result = scan();
    EXPECT_EQ(itemPaths(result),
        (std::vector<std::string> {
            tmp.string() + "/old-build", tmp.string() + "/old-download.iso", varTmp.string() + "/old-cache.bin" }));
    const auto skipped = reasons(result);
    const std::map<std::string, std::string> expected = {
        { tmp.string() + "/fresh.txt", usedRecently },
        { tmp.string() + "/old-folder-fresh-inside", usedRecently },
        { tmp.string() + "/systemd-private-0123abcd-colord.service-AbCdEf", inUse },
        { varTmp.string() + "/systemd-private-0123abcd-chronyd.service-GhIjKl", inUse },
        { tmp.string() + "/.X11-unix", inUse },
        { tmp.string() + "/.ICE-unix", inUse },
        { tmp.string() + "/.XIM-unix", inUse },
        { tmp.string() + "/.font-unix", inUse },
        { tmp.string() + "/snap-private-tmp", inUse },
        { tmp.string() + "/.X0-lock", inUse },
        { tmp.string() + "/.X1024-lock", inUse },
        { tmp.string() + "/ssh-XXXXabcd", inUse },
    };
    EXPECT_EQ(skipped, expected);
}

TEST_F(TemporaryFiles, AnItemThatCannotBeReadWholeIsLeftAlone)
{
    if (test::runningAsRoot())
        GTEST_SKIP() << "the superuser reads every folder";
    // Another user's private folder, as this user sees it: its inside was
    // perhaps used a minute ago, which nobody here can tell.
    test::writeBytes(tmp / "private-of-someone/recent.txt", 10);
    age(tmp / "private-of-someone", 30);
    fs::permissions(tmp / "private-of-someone", fs::perms::none);
    const EngineScanResult result = scan();
    fs::permissions(tmp / "private-of-someone", fs::perms::owner_all);

    EXPECT_TRUE(result.items.empty());
    EXPECT_EQ(reasons(result)[tmp.string() + "/private-of-someone"], notReadable);
}

TEST_F(TemporaryFiles, RecoveryDataStaysWhateverItsAgeAndTheAdministratorStepIsNeverGivenIt)
{
    // Blender's automatic save and last session, an editor's swap file in a
    // session folder and an undo folder, four days old beside what goes. The
    // administrator step removes only whole items: a folder that holds some
    // deeper inside stays whole.
    const std::vector<fs::path> kept { tmp / "4242_autosave.blend", tmp / "quit.blend",
        varTmp / "session/.notes.md.swp", varTmp / "session/build.log", varTmp / "vim/undo/%home%u%notes.md" };
    const std::vector<fs::path> offered { tmp / "render_0001.png", varTmp / "old-build/a.o" };
    for (const auto* paths : { &kept, &offered }) {
        for (const fs::path& path : *paths)
            test::writeBytes(path, 1000);
    }
    for (const char* name : { "4242_autosave.blend", "quit.blend", "render_0001.png" })
        age(tmp / name, 4);
    for (const char* name : { "session", "vim", "old-build" })
        age(varTmp / name, 4);

    const EngineScanResult result = scan();
    EXPECT_EQ(itemPaths(result),
        (std::vector<std::string> { tmp.string() + "/render_0001.png", varTmp.string() + "/old-build" }));
    const std::string recovery(EngineCatalog::recoveryDataReason);
    const std::map<std::string, std::string> expected {
        { tmp.string() + "/4242_autosave.blend", recovery },
        { tmp.string() + "/quit.blend", recovery },
        { varTmp.string() + "/session", holdsRecoveryData },
        { varTmp.string() + "/vim", holdsRecoveryData },
    };
    EXPECT_EQ(reasons(result), expected);

    // The administrator step removes what the scan offered, and nothing else.
    ASSERT_EQ(removeAsAdministrator(result).size(), 1u);
    for (const fs::path& path : offered)
        EXPECT_FALSE(fs::exists(path)) << path;
    for (const fs::path& path : kept)
        EXPECT_TRUE(fs::exists(path)) << path;
}

// Swaps the victims' inner folder and the victims themselves for links to
// `outside` and back, as fast as it can, until `stop` exists. A child process
// of its own (as the user nobody when the test runs as root), which only
// makes async-signal-safe calls after the fork. Exits 0 when it swapped.
pid_t startSwapper(const std::vector<std::string>& victims, const std::string& outside, const std::string& stop)
{
    std::vector<std::string> subs, parked, moved;
    for (const std::string& victim : victims) {
        subs.push_back(victim + "/sub");
        parked.push_back(victim + "/sub.parked");
        moved.push_back(victim + ".moved");
    }
    const bool dropRights = ::geteuid() == 0;
    const pid_t pid = ::fork();
    if (pid != 0)
        return pid;
    if (dropRights && (::setgid(otherUser) != 0 || ::setuid(otherUser) != 0))
        ::_exit(2);
    long swaps = 0;
    timespec start {};
    ::clock_gettime(CLOCK_MONOTONIC, &start);
    for (long round = 0; ::access(stop.c_str(), F_OK) != 0; ++round) {
        timespec now {};
        ::clock_gettime(CLOCK_MONOTONIC, &now);
        if (now.tv_sec - start.tv_sec > 60)
            break;
        for (std::size_t i = 0; i < victims.size(); ++i) {
            if (round % 2 == 0) {
                if (::rename(subs[i].c_str(), parked[i].c_str()) == 0
                    && ::symlink(outside.c_str(), subs[i].c_str()) == 0)
                    ++swaps;
                if (::rename(victims[i].c_str(), moved[i].c_str()) == 0
                    && ::symlink(outside.c_str(), victims[i].c_str()) == 0)
                    ++swaps;
            } else {
                // Only links are unlinked here; what they point to is never touched.
                ::unlink(subs[i].c_str());
                ::rename(parked[i].c_str(), subs[i].c_str());
                ::unlink(victims[i].c_str());
                ::rename(moved[i].c_str(), victims[i].c_str());
            }
        }
    }
    ::_exit(swaps > 0 ? 0 : 1);
}

TEST_F(TemporaryFiles, SwappingAnotherUsersItemForALinkWhileTheScriptRunsRemovesNothingOutside)
{
    // The machine's own files, which a link may point at.
    const fs::path outside = dir.makeDir("outside");
    for (int i = 0; i < 50; ++i)
        test::writeBytes(outside / ("precious-" + std::to_string(i)), 100 + static_cast<std::size_t>(i));
    test::writeBytes(outside / "deeper/keep.txt", 10);
    const auto outsideBefore = test::folderNames(outside);
    // Someone else's old items in /tmp, big enough to keep the script busy.
    std::vector<std::string> victims;
    for (int i = 0; i < 40; ++i) {
        const fs::path victim = tmp / ("build-" + std::to_string(i));
        test::writeFileGrid(victim / "sub", 10, 20);
        test::writeBytes(victim / "top.txt", 10);
        victims.push_back(victim.string());
    }
    if (::geteuid() == 0) {
        // The other user must reach the fixture and own its items.
        fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
        fs::permissions(root, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
        for (const std::string& victim : victims) {
            ASSERT_EQ(::lchown(victim.c_str(), otherUser, otherUser), 0);
            for (const auto& entry : fs::recursive_directory_iterator(victim))
                ASSERT_EQ(::lchown(entry.path().c_str(), otherUser, otherUser), 0);
        }
    }
    for (const std::string& victim : victims)
        age(victim, 10);

    const EngineScanResult result = scan();
    ASSERT_EQ(result.items.size(), victims.size());

    const std::string stop = dir.str() + "/stop-swapping";
    const pid_t swapper = startSwapper(victims, outside.string(), stop);
    ASSERT_GT(swapper, 0);
    const auto reports = removeAsAdministrator(result);
    test::writeBytes(stop, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(swapper, &status, 0), swapper);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the swapper never swapped";

    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].outcomes.size(), victims.size());
    EXPECT_EQ(test::folderNames(outside), outsideBefore);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(fs::file_size(outside / ("precious-" + std::to_string(i))), 100u + static_cast<unsigned>(i));
    EXPECT_EQ(test::readText(outside / "deeper/keep.txt"), std::string(10, 'x'));
}

} // namespace
} // namespace vexo
