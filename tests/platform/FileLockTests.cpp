#include "core/platform/FileLock.h"

#include "support/LockHolder.h"
#include "support/Processes.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <thread>
#include <sys/stat.h>
#include <unistd.h>

namespace vexo {
namespace {

namespace fs = std::filesystem;

TEST(FileLock, ALockAnotherProcessKeepsIsGivenUpAfterTheWait)
{
    test::TempDir dir;
    const std::string file = (dir.path() / "history.json").string();
    {
        const test::LockHolder holder(file);
        ASSERT_TRUE(holder.isHolding());
        // In a child that the alarm ends, so a wait without a bound fails
        // the test rather than hanging it.
        EXPECT_TRUE(test::runInProcesses(1, [&file](int) {
            ::alarm(20);
            errno = 0;
            const auto lock = FileLock::of(file, std::chrono::milliseconds(50));
            return !lock && errno == EWOULDBLOCK;
        }));
    }
    // Let go: the next writer has it at once.
    EXPECT_TRUE(FileLock::of(file, std::chrono::milliseconds(0)));
}

TEST(FileLock, SomethingOtherThanAFileInTheLocksPlaceIsRefusedAndLeft)
{
    test::TempDir dir;
    const std::string file = (dir.path() / "protected-paths.txt").string();
    const fs::path lockFile = FileLock::lockFileOf(file);
    const struct {
        const char* what;
        void (*make)(const fs::path& at, const test::TempDir& dir);
        int error;
    } cases[] = {
        { "a folder", [](const fs::path& at, const test::TempDir&) { fs::create_directories(at / "inside"); },
            EISDIR },
        { "a link whose file is missing",
            [](const fs::path& at, const test::TempDir& dir) { fs::create_symlink(dir.path() / "gone", at); },
            ELOOP },
        { "a link to a file",
            [](const fs::path& at, const test::TempDir& dir) { fs::create_symlink(dir.writeFile("elsewhere"), at); },
            ELOOP },
        { "a FIFO", [](const fs::path& at, const test::TempDir&) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); },
            EINVAL },
    };
    for (const auto& one : cases) {
        SCOPED_TRACE(one.what);
        one.make(lockFile, dir);
        const auto type = fs::symlink_status(lockFile).type();
        EXPECT_TRUE(test::runInProcesses(1, [&](int) {
            ::alarm(20);
            errno = 0;
            return !FileLock::of(file) && errno == one.error;
        }));
        EXPECT_EQ(fs::symlink_status(lockFile).type(), type);
        fs::remove_all(lockFile);
    }
    EXPECT_FALSE(fs::exists(dir.path() / "gone"));
    EXPECT_TRUE(FileLock::of(file));
    EXPECT_TRUE(fs::is_regular_file(lockFile));
}

// How many of this process's descriptors are open on `path` (by name, so a
// removed file no longer counts).
int descriptorsOpenOn(const fs::path& path)
{
    int count = 0;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator("/proc/self/fd", error)) {
        if (fs::read_symlink(entry.path(), error) == path)
            ++count;
    }
    return count;
}

TEST(FileLock, AWaiterWhoseLockFileWasRemovedTakesTheLockOnTheFileThereNow)
{
    test::TempDir dir;
    const std::string file = (dir.path() / "app.socket").string();
    const fs::path lockFile = FileLock::lockFileOf(file);
    std::optional<FileLock> first = FileLock::of(file, std::chrono::milliseconds(0));
    ASSERT_TRUE(first);

    // A second holder waits on the file the first one holds (flock keeps
    // two descriptions apart within one process too).
    // (A test that fails early joins it when the wait ends.)
    std::optional<FileLock> waiter;
    std::jthread waiting([&] { waiter = FileLock::of(file, test::contendedLockWait); });
    // Until the waiter has opened the file: it then waits on that one.
    for (int look = 0; look < 60000 && descriptorsOpenOn(lockFile) < 2; ++look)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(descriptorsOpenOn(lockFile), 2);

    ASSERT_TRUE(first->removeLockFile());
    EXPECT_FALSE(fs::exists(lockFile));
    first.reset();
    waiting.join();
    ASSERT_TRUE(waiter);

    // Had it kept the removed file's lock, a third caller would make a new
    // file and hold a lock beside it.
    EXPECT_TRUE(fs::is_regular_file(lockFile));
    errno = 0;
    EXPECT_FALSE(FileLock::of(file, std::chrono::milliseconds(0)));
    EXPECT_EQ(errno, EWOULDBLOCK);
    waiter.reset();
    EXPECT_TRUE(FileLock::of(file, std::chrono::milliseconds(0)));
}

TEST(FileLock, OnlyTheFileHeldIsRemoved)
{
    test::TempDir dir;
    const std::string file = (dir.path() / "app.socket").string();
    const fs::path lockFile = FileLock::lockFileOf(file);
    {
        auto held = FileLock::of(file, std::chrono::milliseconds(0));
        ASSERT_TRUE(held);
        // Something else put in its place meanwhile stays.
        fs::rename(dir.writeFile("other", "kept"), lockFile);
        errno = 0;
        EXPECT_FALSE(held->removeLockFile());
        EXPECT_EQ(errno, ESTALE);
        EXPECT_TRUE(fs::is_regular_file(lockFile));
    }
    {
        auto held = FileLock::of(file, std::chrono::milliseconds(0));
        ASSERT_TRUE(held);
        EXPECT_TRUE(held->removeLockFile());
        EXPECT_FALSE(fs::exists(lockFile));
        EXPECT_TRUE(fs::is_empty(dir.path()));
    }
}

} // namespace
} // namespace vexo
