/*
 * Runs the real removal helper over package downloads in a temporary system tree and checks when
 * it refuses. The fixture's run() passes paths through the runner to the helper and hands back
 * both the parsed result and the raw output. Downloads must stay while a package manager's lock is
 * held, go when the lock is free or stale, and stay when a folder on their path is a link.
 */
#include "core/engine/admin/PackageManagerLocks.h"
#include "core/engine/admin/PrivilegedRemoval.h"
#include "core/engine/admin/PrivilegedRemovalRunner.h"
#include "core/engine/guard/EngineGuard.h"
#include "core/platform/Descriptor.h"

#include "support/PrivilegedRemovalFixtures.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace vexo {
namespace {

namespace fs = std::filesystem;
using Runner = PrivilegedRemovalRunner;
using Outcome = Runner::ScriptOutcome;
using test::isPresent;

// The expected reason for each refused download, the same for all the managers.
const std::string runningText = "The package manager is running; its downloads were left alone.";

// A write lock on the whole file, as apt and rpm take it, held by this
// process: the helper is another process, so it meets the lock as it would
// meet apt's.
posix::Descriptor holdWriteLock(const fs::path& path)
{
    // A write lock needs a descriptor open for writing. The file is created if missing, but its
    // folder must already exist.
    posix::Descriptor file(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0640));
    EXPECT_GE(file.get(), 0) << path;
    // Zeroed, so l_start and l_len are both 0; a length of 0 reaches to the end of the file
    // however far it grows, which makes this the whole file.
    struct flock lock { };
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    // F_SETLK does not wait: if another process held the lock, this would fail at once instead of
    // hanging the test.
    EXPECT_EQ(::fcntl(file.get(), F_SETLK, &lock), 0) << path;
    // The lock lasts as long as this descriptor. Closing any descriptor this process has on the
    // same file would drop it too, so the file must not be opened again meanwhile.
    return file;
}

// The real helper, unelevated, over the package managers' download patterns
// under a fake system root.
class PackageDownloadsTest : public ::testing::Test {
protected:
    test::TempDir dir;
    std::string system = dir.makeDir("system").string();
    // The same patterns go to the helper's options and to the runner, so both work from one list.
    std::vector<std::string> roots {
        system + "/var/cache/apt/archives/*.deb",
        system + "/var/cache/apt/archives/partial/*",
        system + "/var/cache/dnf/*/packages/*.rpm",
        system + "/var/cache/libdnf5/*/packages/*.rpm",
        system + "/var/cache/pacman/pkg/*.pkg.tar*",
    };

    std::string file(const std::string& relative) { return dir.writeFile("system/" + relative, "package").string(); }

    // The helper's output over `paths`, through the runner as the program runs it.
    PrivilegedRemoval::Result run(const std::vector<std::string>& paths, std::string& output)
    {
        const PrivilegedToolOptions options = test::helperOptions(roots);
        // The callback stands between runner and helper to copy the raw text into the caller's
        // string, which failed expectations then print. It captures by reference, which is fine
        // because the runner does not outlive this call.
        const Runner runner(
            [&](const std::string& list, const std::string& digest, const Runner::CancellationTest& isCancelled) {
                Outcome outcome = Runner::runThroughTool(list, digest, false, 30, isCancelled, options);
                output = outcome.text;
                return outcome;
            },
            dir.makeDir("tmp").string(), roots);
        std::vector<PrivilegedRemoval::Entry> entries;
        for (const std::string& path : paths)
            entries.push_back({ path, 7, 1 });
        // The cancellation test answers false throughout, so a refusal here does not come from a
        // stop request.
        return runner.remove(entries, std::nullopt, [] { return false; });
    }
};

TEST_F(PackageDownloadsTest, DownloadsStayWhileThePackageManagerHoldsItsLockAndGoOnceItIsFree)
{
    struct Case {
        std::string name;
        std::vector<std::string> files;
        // Takes the package manager's lock the way it does; what it returns holds it.
        std::function<std::shared_ptr<void>()> hold;
    };
    const Case cases[] = {
        { "apt", { "var/cache/apt/archives/jq_1.6_amd64.deb", "var/cache/apt/archives/partial/curl_8.0_amd64.deb" },
            [&] {
                return std::make_shared<posix::Descriptor>(holdWriteLock(system + "/var/cache/apt/archives/lock"));
            } },
        { "pacman", { "var/cache/pacman/pkg/jq-1.7-1-x86_64.pkg.tar.zst" },
            [&] {
                // For pacman the file's existence is the lock, so an empty file is enough and
                // removing it is the release.
                const fs::path lock = dir.writeFile("system/var/lib/pacman/db.lck");
                // A shared_ptr made from nullptr with a deleter still owns a control block, so the
                // deleter runs on reset even though there is no object. A unique_ptr would not
                // call it.
                return std::shared_ptr<void>(nullptr, [lock](void*) { fs::remove(lock); });
            } },
        { "rpm's transaction", { "var/cache/libdnf5/fedora-1a2b/packages/jq-1.7.rpm" },
            [&] {
                // Unlike apt's archives folder, this one is not created by writing the downloads,
                // and opening the lock file does not create folders.
                dir.makeDir("system/var/lib/rpm");
                return std::make_shared<posix::Descriptor>(holdWriteLock(system + "/var/lib/rpm/.rpm.lock"));
            } },
        { "dnf's download", { "var/cache/dnf/fedora-1a2b/packages/jq-1.7.rpm" },
            [&] {
                // dnf writes the number of the process that holds it: this one runs.
                const fs::path lock
                    = dir.writeFile("system/var/cache/dnf/download_lock.pid", std::to_string(::getpid()));
                return std::shared_ptr<void>(nullptr, [lock](void*) { fs::remove(lock); });
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> paths;
        // Downloads are written before the lock is taken, since that also makes the folder apt's
        // lock file lives in.
        for (const std::string& relative : c.files)
            paths.push_back(file(relative));

        std::string output;
        std::shared_ptr<void> held = c.hold();
        const PrivilegedRemoval::Result busy = run(paths, output);
        EXPECT_EQ(busy.failed.size(), paths.size()) << output;
        for (const std::string& path : paths) {
            EXPECT_TRUE(isPresent(path)) << path;
            // A missing reason becomes an empty string, which fails the comparison and prints the
            // output, where at() alone would throw.
            EXPECT_EQ(busy.failureReasons.count(path) ? busy.failureReasons.at(path) : "", runningText) << output;
        }

        // This is the only copy of the handle, so the lock is gone before the second run, which
        // uses the same paths and differs in nothing else.
        held.reset();
        const PrivilegedRemoval::Result free = run(paths, output);
        EXPECT_EQ(free.removed.size(), paths.size()) << output;
        for (const std::string& path : paths)
            EXPECT_FALSE(isPresent(path)) << path;
    }
    // pacman's lock file was the helper's while it worked, and went with it.
    EXPECT_FALSE(isPresent(system + "/var/lib/pacman/db.lck"));
}

TEST_F(PackageDownloadsTest, AStaleProcessLockOrAManagerThatIsNotThereLeavesDownloadsFree)
{
    // A number that names no process (beyond the kernel's largest) is stale.
    dir.writeFile("system/var/lib/dnf/rpmdb_lock.pid", "4194305\n");
    // One path for each half of the name: dnf has the stale number above, while pacman's
    // "var/lib/pacman" folder does not exist in this tree.
    const std::vector<std::string> paths
        = { file("var/cache/dnf/fedora/packages/a.rpm"), file("var/cache/pacman/pkg/b.pkg.tar.zst") };
    std::string output;
    EXPECT_EQ(run(paths, output).removed.size(), paths.size()) << output;
}

TEST_F(PackageDownloadsTest, AFolderOnTheWayThatIsALinkRefusesAndWhatItLeadsToStays)
{
    const std::string outside = dir.writeFile("outside/curl_8.0_amd64.deb", "mine").string();
    const std::string elsewhere = dir.writeFile("elsewhere/jq-1.7-1-x86_64.pkg.tar.zst", "mine").string();
    // Only the parents are real folders; "partial" and "pkg" are left out so that the links can
    // take those names.
    dir.makeDir("system/var/cache/apt/archives");
    dir.makeDir("system/var/cache/pacman");
    fs::create_directory_symlink(dir.path() / "outside", system + "/var/cache/apt/archives/partial");
    fs::create_directory_symlink(dir.path() / "elsewhere", system + "/var/cache/pacman/pkg");
    // By spelling, both paths fit the allowed patterns, so it is the link on the way that must
    // cause the refusal.
    const std::vector<std::string> paths = { system + "/var/cache/apt/archives/partial/curl_8.0_amd64.deb",
        system + "/var/cache/pacman/pkg/jq-1.7-1-x86_64.pkg.tar.zst" };

    std::string output;
    const PrivilegedRemoval::Result result = run(paths, output);
    ASSERT_EQ(result.failed.size(), paths.size()) << output;
    for (const std::string& path : paths)
        EXPECT_EQ(result.failureReasons.at(path), EngineGuard::Reason::linkedAncestor().text()) << path;
    // Checked at the real locations, not through the links, so a file deleted by way of a link
    // would show.
    EXPECT_TRUE(isPresent(outside));
    EXPECT_TRUE(isPresent(elsewhere));
}

} // namespace
} // namespace vexo
