#include "core/platform/FileLock.h"

#include "support/LockHolder.h"
#include "support/Processes.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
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

} // namespace
} // namespace vexo
