#include "core/engine/admin/PrivilegedHelper.h"
#include "core/engine/admin/PrivilegedRemoval.h"
#include "core/platform/Descriptor.h"

#include "support/FileFixtures.h"
#include "support/PrivilegedRemovalFixtures.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace vexo {
namespace {

namespace fs = std::filesystem;
using test::isPresent;

// A pipe whose buffer is full: a write to it waits until the reading end is
// read or closed, so the helper stops at its first line, holding its locks.
struct FullPipe {
    posix::Descriptor read { -1 };
    posix::Descriptor write { -1 };
};

FullPipe fullPipe()
{
    int ends[2] = { -1, -1 };
    EXPECT_EQ(::pipe2(ends, O_CLOEXEC | O_NONBLOCK), 0);
    FullPipe pipe { posix::Descriptor(ends[0]), posix::Descriptor(ends[1]) };
    const std::string chunk(4096, 'x');
    while (::write(pipe.write.get(), chunk.data(), chunk.size()) > 0) { }
    while (::write(pipe.write.get(), "x", 1) > 0) { }
    ::fcntl(pipe.read.get(), F_SETFL, 0);
    ::fcntl(pipe.write.get(), F_SETFL, 0);
    return pipe;
}

// Reads until every writer has closed its end.
void drain(int fd)
{
    char buffer[4096];
    while (::read(fd, buffer, sizeof buffer) > 0) { }
}

// The wait status of `pid`.
int waitFor(pid_t pid)
{
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) { }
    return status;
}

// The real helper, unelevated, over pacman's downloads under a fake system
// root, started directly so that each test chooses what its output is.
class PackageLockReleaseTest : public ::testing::Test {
protected:
    test::TempDir dir;
    std::string system = dir.makeDir("system").string();
    std::string pacmanFolder = dir.makeDir("system/var/lib/pacman").string();
    std::string lock = pacmanFolder + "/db.lck";
    std::vector<std::string> roots { system + "/var/cache/pacman/pkg/*.pkg.tar*" };
    int listCount = 0;

    std::string download(const std::string& name)
    {
        return dir.writeFile("system/var/cache/pacman/pkg/" + name, "package").string();
    }

    // Starts the helper over `paths` with `output` as its standard output and
    // its signals as the program leaves them (default, none blocked).
    pid_t startHelper(const std::vector<std::string>& paths, int output)
    {
        const std::string body = PrivilegedRemoval::listBody(paths);
        const std::string folder = dir.makeDir("work" + std::to_string(++listCount)).string();
        EXPECT_EQ(PrivilegedRemoval::writeListFile(folder, body), std::nullopt);
        std::vector<std::string> arguments { test::testHelper(),
            folder + "/" + std::string(PrivilegedRemoval::listFileName), PrivilegedRemoval::digest(body) };
        arguments.insert(arguments.end(), roots.begin(), roots.end());
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawnattr_t attributes;
        ::posix_spawn_file_actions_init(&actions);
        ::posix_spawnattr_init(&attributes);
        ::posix_spawn_file_actions_adddup2(&actions, output, 1);
        sigset_t defaults;
        sigemptyset(&defaults);
        for (int number : { SIGPIPE, SIGTERM, SIGINT, SIGHUP, SIGQUIT })
            sigaddset(&defaults, number);
        sigset_t noneBlocked;
        sigemptyset(&noneBlocked);
        ::posix_spawnattr_setsigdefault(&attributes, &defaults);
        ::posix_spawnattr_setsigmask(&attributes, &noneBlocked);
        ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
        pid_t pid = -1;
        EXPECT_EQ(::posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), environ), 0);
        ::posix_spawn_file_actions_destroy(&actions);
        ::posix_spawnattr_destroy(&attributes);
        return pid;
    }
};

TEST_F(PackageLockReleaseTest, AHelperWhoseReaderIsGoneStopsAndRemovesPacmansLock)
{
    const std::vector<std::string> paths
        = { download("a-1-1-x86_64.pkg.tar.zst"), download("b-1-1-x86_64.pkg.tar.zst") };
    // The reading end is closed before the helper starts: its first line
    // meets a pipe nobody reads, as when the program quit or crashed.
    int ends[2] = { -1, -1 };
    ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
    ::close(ends[0]);
    posix::Descriptor output(ends[1]);
    const pid_t pid = startHelper(paths, output.get());
    output.reset(-1);
    ASSERT_GT(pid, 0);

    const int status = waitFor(pid);
    ASSERT_FALSE(WIFSIGNALED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), PrivilegedRemoval::outputClosedStatus);
    EXPECT_FALSE(isPresent(lock));
    // The first download went before its line could not be written; nothing
    // was removed after that.
    EXPECT_FALSE(isPresent(paths[0]));
    EXPECT_TRUE(isPresent(paths[1]));
}

TEST_F(PackageLockReleaseTest, PacmansLockGoesWhenTheHelperEndsOrIsStoppedUnlessTheFileIsNoLongerItsOwn)
{
    struct Case {
        std::string name;
        int stopSignal; // SIGTERM, as Stop sends it; SIGQUIT, Ctrl+\ in a terminal; 0: it runs to its end
        bool isReplaced; // the lock file was deleted and pacman made its own meanwhile
    };
    const Case cases[] = {
        { "stopped", SIGTERM, false },
        { "quit from the terminal", SIGQUIT, false },
        { "stopped after pacman made its own lock", SIGTERM, true },
        { "finished after pacman made its own lock", 0, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = download("jq-1.7-1-x86_64.pkg.tar.zst");
        posix::Descriptor watch(::inotify_init1(IN_CLOEXEC));
        ASSERT_GE(::inotify_add_watch(watch.get(), pacmanFolder.c_str(), IN_CREATE), 0);
        FullPipe output = fullPipe();
        const pid_t pid = startHelper({ path }, output.write.get());
        output.write.reset(-1);
        ASSERT_GT(pid, 0);

        // The helper made its lock file; its first line then waits on the full pipe.
        pollfd ready { watch.get(), POLLIN, 0 };
        if (::poll(&ready, 1, 60'000) != 1) {
            ::kill(pid, SIGKILL);
            waitFor(pid);
            FAIL() << "the helper made no lock file";
        }
        alignas(inotify_event) char events[4096];
        ASSERT_GT(::read(watch.get(), events, sizeof events), 0);
        EXPECT_STREQ(reinterpret_cast<const inotify_event*>(events)->name, "db.lck");

        if (c.isReplaced) {
            // A new file, so another inode: the helper still holds its own open.
            fs::remove(lock);
            dir.writeFile("system/var/lib/pacman/db.lck", "pacman's");
        }
        if (c.stopSignal != 0)
            ::kill(pid, c.stopSignal);
        else
            drain(output.read.get());
        const int status = waitFor(pid);
        EXPECT_FALSE(WIFSIGNALED(status)) << "ended by signal " << WTERMSIG(status);
        if (c.isReplaced)
            EXPECT_EQ(test::readText(lock), "pacman's");
        else
            EXPECT_FALSE(isPresent(lock));
        std::error_code ignored;
        fs::remove(lock, ignored); // the next case starts without a lock
    }
}

} // namespace
} // namespace vexo
