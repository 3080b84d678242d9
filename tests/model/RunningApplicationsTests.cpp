/*
 * Checks how copies of an application are found among the processes and how they are ended.
 * Lookups read either a small process table planted in a temporary directory or the machine's own,
 * with children spawned from sleep(1). A copy is a process id together with its start time,
 * because the id alone may pass to a later process. The last tests drive quitRunningCopies over a
 * fake: it asks the copies to end, then looks and pauses in turn until they are gone, it gives up
 * or its context is destroyed.
 */
#include "doubles/FakeRunningApplications.h"
#include "app/platform/QuitRunningCopies.h"
#include "app/platform/linux/ProcRunningApplications.h"
#include "qtsupport/EventLoop.h"
#include "support/TempDir.h"

#include <QObject>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <memory>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace vexo {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr uid_t us = 1000;
constexpr uid_t someoneElse = 1001;

// One entry of a fixture process table: stat (fields up to 24), status and
// the exe link (none when `program` is empty).
void plantProcess(const test::TempDir& dir, int pid, uid_t user, const std::string& program, std::uint64_t startTime,
    char state = 'S', const std::string& name = "tool")
{
    const std::string folder = "proc/" + std::to_string(pid);
    // The start time is field 22: pid, name and state are 1 to 3, and the 18 numbers after them 4
    // to 21. Only this state follows the parameter; the status file says S even for a planted
    // zombie.
    dir.writeFile(folder + "/stat",
        std::to_string(pid) + " (" + name + ") " + state + " 1 1 1 0 -1 4194560 100 0 0 0 5 3 0 0 20 0 1 0 "
            + std::to_string(startTime) + " 1000000 200\n");
    dir.writeFile(folder + "/status",
        "Name:\t" + name + "\nState:\tS (sleeping)\nTgid:\t" + std::to_string(pid) + "\nUid:\t" + std::to_string(user)
            + "\t" + std::to_string(user) + "\t" + std::to_string(user) + "\t" + std::to_string(user) + "\n");
    // A link may point at nothing, so the program need not exist, as with a path ending in
    // (deleted).
    if (!program.empty())
        fs::create_symlink(program, dir.path() / folder / "exe");
}

InstalledApp bundleApp(const std::string& path, InstalledApp::Kind kind = InstalledApp::Kind::bundle)
{
    InstalledApp app;
    app.url = path;
    app.kind = kind;
    return app;
}

// Sorts the ids, so that the expectations don't depend on the order in which the processes were
// found.
std::vector<std::int32_t> pidsOf(std::vector<RunningCopy> copies)
{
    std::vector<std::int32_t> pids;
    for (const RunningCopy& copy : copies)
        pids.push_back(copy.pid);
    std::sort(pids.begin(), pids.end());
    return pids;
}

TEST(ProcRunningApplications, CopiesAreThisUsersProcessesWhoseProgramLiesInsideTheBundle)
{
    test::TempDir dir;
    // Resolved first, since the kernel's exe links hold resolved paths and the temporary directory
    // may itself lie behind a link.
    const std::string machine = fs::canonical(dir.path()).string();
    const std::string bundle = machine + "/Applications/Foo.app";
    const std::string program = bundle + "/Contents/MacOS/foo";
    dir.writeFile("Applications/Foo.app/Contents/MacOS/foo", "x");
    fs::create_symlink(bundle, dir.path() / "Linked.app");

    plantProcess(dir, 100, us, program, 5000);
    plantProcess(dir, 101, someoneElse, program, 5001);
    // A folder whose name only begins like the bundle's.
    plantProcess(dir, 102, us, machine + "/Applications/Foo.app helper/foo", 5002);
    // Replaced or removed while it runs: still the bundle's program.
    plantProcess(dir, 103, us, program + " (deleted)", 5003);
    // A process whose program cannot be read (a zombie, a kernel thread).
    plantProcess(dir, 104, us, "", 5004);
    // Names may hold spaces and parentheses.
    plantProcess(dir, 105, us, bundle + "/Contents/Helpers/x", 5005, 'R', "foo) (helper");
    // Like the real /proc, the table also has an entry that isn't a number; following it would
    // report 105 twice.
    fs::create_symlink("105", dir.path() / "proc/self");

    const ProcRunningApplications apps(dir.str(), us);
    const auto copies = apps.copies(bundleApp(bundle));
    // 101 belongs to another user, 102 lies beside the bundle and 104 has no exe link.
    EXPECT_EQ(pidsOf(copies), (std::vector<std::int32_t> { 100, 103, 105 }));
    const auto helper = std::find_if(copies.begin(), copies.end(), [](const RunningCopy& c) { return c.pid == 105; });
    ASSERT_NE(helper, copies.end());
    EXPECT_EQ(helper->startTime, 5005U);
    // The bundle reached through a link, or with a trailing slash, is the same bundle.
    EXPECT_EQ(pidsOf(apps.copies(bundleApp(dir.str() + "/Linked.app"))), pidsOf(copies));
    EXPECT_EQ(pidsOf(apps.copies(bundleApp(bundle + "/"))), pidsOf(copies));
    EXPECT_TRUE(apps.copies(bundleApp(machine + "/Applications/Bar.app")).empty());
    EXPECT_EQ(pidsOf(ProcRunningApplications(dir.str(), someoneElse).copies(bundleApp(bundle))),
        std::vector<std::int32_t> { 101 });
}

TEST(ProcRunningApplications, LinuxApplicationsAreFoundByTheirFileEnvironmentArgumentsOrScope)
{
    using Kind = InstalledApp::Kind;
    test::TempDir dir;
    const std::string machine = fs::canonical(dir.path()).string();
    const std::string appImage = machine + "/home/Applications/Foo.AppImage";
    const std::string script = machine + "/home/.local/bin/tool.sh";
    dir.writeFile("home/Applications/Foo.AppImage", "x");
    dir.writeFile("home/Applications/FooBar.AppImage", "x");
    dir.writeFile("home/.local/bin/tool.sh", "x");
    // Adding the literal "\0" would add nothing, as a C string ends there; a string of one
    // character keeps the zero byte that separates texts in cmdline and environ.
    const std::string nul(1, '\0');
    const auto plant = [&](int pid, const std::string& program, const std::string& file, const std::string& text) {
        // Besides stat, status and exe, a process gets a single extra file, so the lookup has to
        // cope with the others missing.
        plantProcess(dir, pid, us, program, 9000 + static_cast<std::uint64_t>(pid));
        dir.writeFile("proc/" + std::to_string(pid) + "/" + file, text);
    };
    // The AppImage's runtime runs the file itself; what it starts from its
    // mount carries the file in APPIMAGE.
    plant(300, appImage, "cmdline", appImage + nul);
    plant(301, "/tmp/.mount_FooXYZ/usr/bin/foo", "environ", "HOME=/h" + nul + "APPIMAGE=" + appImage + nul);
    plant(302, "/tmp/.mount_FooBarQ/usr/bin/foo", "environ", "APPIMAGE=" + appImage + "x" + nul);
    plant(303, "/usr/bin/python3", "cmdline", "/usr/bin/python3" + nul + appImage + nul);
    // A script run by its interpreter, which names it.
    plant(310, "/usr/bin/bash", "cmdline", "bash" + nul + script + nul + "--flag" + nul);
    plant(311, "/usr/bin/bash", "cmdline", "bash" + nul + script + ".bak" + nul);
    // Flatpak applications run in a scope of their own.
    const std::string scope = "0::/user.slice/user-1000.slice/user@1000.service/app.slice/";
    plant(320, "/app/bin/foo", "cgroup", scope + "app-flatpak-org.example.Foo-41.scope\n");
    // This scope and the next two each differ from the wanted one in one part: a longer id, an
    // instance that isn't a number, and another launcher's prefix.
    plant(321, "/app/bin/foo", "cgroup", scope + "app-flatpak-org.example.Foo.Devel-42.scope\n");
    plant(322, "/app/bin/foo", "cgroup", scope + "app-flatpak-org.example.Foo-beta.scope\n");
    plant(323, "/usr/bin/foo", "cgroup", scope + "app-gnome-org.example.Foo-43.scope\n");

    const ProcRunningApplications apps(dir.str(), us);
    EXPECT_EQ(pidsOf(apps.copies(bundleApp(appImage, Kind::appImage))), (std::vector<std::int32_t> { 300, 301, 303 }));
    EXPECT_TRUE(apps.copies(bundleApp(machine + "/home/Applications/FooBar.AppImage", Kind::appImage)).empty());
    EXPECT_EQ(pidsOf(apps.copies(bundleApp(script, Kind::homeInstall))), std::vector<std::int32_t> { 310 });

    InstalledApp flatpak = bundleApp(machine + "/home/.local/share/flatpak/app/org.example.Foo", Kind::flatpak);
    flatpak.bundleID = "org.example.Foo";
    EXPECT_EQ(pidsOf(apps.copies(flatpak)), std::vector<std::int32_t> { 320 });
    // An id that is not a Flatpak id matches no scope.
    flatpak.bundleID = "org.example.Foo-41.scope/..";
    EXPECT_TRUE(apps.copies(flatpak).empty());
    // A package of the system is never quit from here.
    EXPECT_TRUE(apps.copies(bundleApp("/usr/bin/foo", Kind::systemPackage)).empty());
}

TEST(ProcRunningApplications, TheFlatpakScopeNamesTheIdAndAnInstanceNumber)
{
    const auto inScope = [](const std::string& cgroup) {
        return ProcRunningApplications::isInFlatpakScope(cgroup, "org.example.App");
    };
    EXPECT_TRUE(inScope("0::/user.slice/app.slice/app-flatpak-org.example.App-1234.scope\n"));
    // The scope may stand on a later line and have groups below it.
    EXPECT_TRUE(inScope("12:pids:/x\n0::/app-flatpak-org.example.App-7.scope/sub\n"));
    EXPECT_FALSE(inScope("0::/app-flatpak-org.example.App-.scope\n"));
    EXPECT_FALSE(inScope("0::/app-flatpak-org.example.App-12.service\n"));
    EXPECT_FALSE(inScope("0::/app-flatpak-org.example.Apps-12.scope\n"));
    // An id without a dot is refused even though the scope's text fits it.
    EXPECT_FALSE(ProcRunningApplications::isInFlatpakScope("0::/app-flatpak-x-1.scope\n", "x"));
    // The length 6 is given because the constructor would otherwise stop at the first zero byte.
    // The zero at the end closes the last text and doesn't open an empty third one.
    EXPECT_EQ(
        ProcRunningApplications::separatedTexts(std::string("a\0b c\0", 6)), (std::vector<std::string> { "a", "b c" }));
}

TEST(ProcRunningApplications, ACopyHasEndedWhenItIsGoneAZombieOrItsIdWasReused)
{
    test::TempDir dir;
    plantProcess(dir, 200, us, "/Applications/Foo.app/foo", 7000);
    const ProcRunningApplications apps(dir.str(), us);
    const RunningCopy copy { 200, 7000 };
    EXPECT_FALSE(apps.isTerminated(copy));
    // Same id, other start time: the copy that began at 6999 is gone, and 200 now belongs to a
    // different process.
    EXPECT_TRUE(apps.isTerminated({ 200, 6999 }));

    // The entry has to go first, as create_symlink fails on an exe link that already exists.
    fs::remove_all(dir.path() / "proc/200");
    plantProcess(dir, 200, us, "/Applications/Foo.app/foo", 7000, 'Z');
    EXPECT_TRUE(apps.isTerminated(copy));
    fs::remove_all(dir.path() / "proc/200");
    EXPECT_TRUE(apps.isTerminated(copy));
}

TEST(ProcRunningApplications, TheStatLineIsReadAfterTheLastParenthesis)
{
    // The name here is "a) b (c", so cutting at the first closing parenthesis would take b for the
    // state. Counted from the last one, S is field 3 and 123456 is field 22.
    const auto parsed
        = ProcRunningApplications::parseStat("9 (a) b (c) S 1 1 1 0 -1 0 0 0 0 0 0 0 0 0 20 0 1 0 123456 0 0\n");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->state, 'S');
    EXPECT_EQ(parsed->startTime, 123456U);
    EXPECT_FALSE(ProcRunningApplications::parseStat("9 (short) S 1 1 1\n"));
    EXPECT_FALSE(ProcRunningApplications::parseStat("no parenthesis"));
    // Uid lists the real, effective, saved and file system ids. The real one, 1000, counts, even
    // where the program runs with the rights of user 0.
    EXPECT_EQ(ProcRunningApplications::parseRealUser("Name:\tx\nUid:\t1000\t0\t0\t0\nGid:\t5\n"), 1000U);
    EXPECT_EQ(ProcRunningApplications::parseRealUser("Name:\tx\n"), std::nullopt);
}

// A copy of sleep(1) started from inside a fixture bundle; ended and reaped
// when the test is done with it.
class Sleeper {
public:
    explicit Sleeper(const test::TempDir& dir)
        : bundle_(fs::canonical(dir.path()).string() + "/Sleeper.app")
    {
        const fs::path program = bundle_ + "/Contents/MacOS/sleeper";
        fs::create_directories(program.parent_path());
        // A copy rather than a link, because the exe link in /proc shows the resolved file, which
        // has to lie inside the bundle.
        fs::copy_file("/bin/sleep", program);
        fs::permissions(program, fs::perms::owner_all);
        const std::string path = program.string();
        char* arguments[] = { const_cast<char*>(path.c_str()), const_cast<char*>("30"), nullptr };
        // A failed spawn leaves pid_ unspecified; 0 marks that nothing was started, which the test
        // checks for.
        if (::posix_spawn(&pid_, path.c_str(), nullptr, nullptr, arguments, environ) != 0)
            pid_ = 0;
    }
    ~Sleeper()
    {
        // Both conditions protect other processes: kill with 0 would signal the test's own process
        // group, and a reaped id may already belong to another process.
        if (pid_ > 0 && !isReaped_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    Sleeper(const Sleeper&) = delete;
    Sleeper& operator=(const Sleeper&) = delete;

    pid_t pid() const { return pid_; }
    InstalledApp app() const { return bundleApp(bundle_); }
    // The exit status once it has ended, without waiting.
    std::optional<int> reap()
    {
        int status = 0;
        // With WNOHANG, waitpid returns 0 while the child runs, which gives nullopt. Reaping frees
        // the id for reuse, so isReaped_ then keeps the destructor from signalling it.
        if (::waitpid(pid_, &status, WNOHANG) != pid_)
            return std::nullopt;
        isReaped_ = true;
        return status;
    }

private:
    std::string bundle_;
    pid_t pid_ = 0;
    bool isReaped_ = false;
};

TEST(ProcRunningApplications, TerminateEndsTheRunningCopyButNeverAProcessWithAnotherStartTime)
{
    test::TempDir dir;
    Sleeper sleeper(dir);
    ASSERT_GT(sleeper.pid(), 0);
    ProcRunningApplications apps;

    std::vector<RunningCopy> copies;
    ASSERT_TRUE(test::spinUntil([&] {
        copies = apps.copies(sleeper.app());
        return !copies.empty();
    }));
    ASSERT_EQ(copies.size(), 1U);
    const RunningCopy copy = copies.front();
    EXPECT_EQ(copy.pid, sleeper.pid());
    EXPECT_FALSE(apps.isTerminated(copy));

    // Another start time: some later process that took over the id.
    const RunningCopy impostor { copy.pid, copy.startTime + 1 };
    EXPECT_TRUE(apps.isTerminated(impostor));
    apps.terminate(impostor);
    // A signal sent by mistake needs time to act; without the pause the sleeper could still seem
    // alive below.
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(sleeper.reap(), std::nullopt);
    EXPECT_FALSE(apps.isTerminated(copy));

    apps.terminate(copy);
    // Ended before it is reaped: waiting to be reaped counts as ended.
    ASSERT_TRUE(test::spinUntil([&] { return apps.isTerminated(copy); }));
    std::optional<int> status;
    ASSERT_TRUE(test::spinUntil([&] { return (status = sleeper.reap()).has_value(); }));
    EXPECT_TRUE(WIFSIGNALED(*status));
    // SIGTERM leaves a program the chance to clean up, which SIGKILL would not.
    EXPECT_EQ(WTERMSIG(*status), SIGTERM);
    EXPECT_TRUE(apps.copies(sleeper.app()).empty());
}

TEST(ProcRunningApplications, ARunningAppImageIsFoundByItsAppImageValue)
{
    test::TempDir dir;
    const std::string appImage = fs::canonical(dir.path()).string() + "/Foo.AppImage";
    dir.writeFile("Foo.AppImage", "not run");
    // sleep(1) stands for what the AppImage's runtime starts from its mount.
    const std::string setting = "APPIMAGE=" + appImage;
    // The whole environment of the child. Its program and arguments don't mention the AppImage, so
    // only this value can lead to it.
    char* environment[] = { const_cast<char*>(setting.c_str()), nullptr };
    char* arguments[] = { const_cast<char*>("sleep"), const_cast<char*>("30"), nullptr };
    pid_t pid = 0;
    ASSERT_EQ(::posix_spawn(&pid, "/bin/sleep", nullptr, nullptr, arguments, environment), 0);
    const ProcRunningApplications apps;
    std::vector<RunningCopy> copies;
    // Kept in a variable and asserted only after the child is killed and reaped; a failing
    // ASSERT_TRUE returns at once and would leave the child behind.
    const bool isFound = test::spinUntil([&] {
        copies = apps.copies(bundleApp(appImage, InstalledApp::Kind::appImage));
        return !copies.empty();
    });
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    ASSERT_TRUE(isFound);
    EXPECT_EQ(pidsOf(copies), std::vector<std::int32_t> { pid });
}

TEST(QuitRunningCopies, LooksAgainAfterEachPauseUntilEveryCopyHasEnded)
{
    FakeRunningApplications apps;
    QObject context;
    // The number is the look at which the copy counts as ended; nullopt, used below, means it
    // never does.
    const RunningCopy first = apps.add(QStringLiteral("/Applications/Foo.app"), 2);
    const RunningCopy second = apps.add(QStringLiteral("/Applications/Foo.app"), 1);

    const QFuture<bool> quit = quitRunningCopies(apps, { first, second }, &context);
    EXPECT_EQ(apps.terminated, (std::vector<RunningCopy> { first, second }));
    // The first look found one running, so the rest waits on the event loop.
    EXPECT_FALSE(quit.isFinished());
    ASSERT_TRUE(test::finishes(quit));
    // The second look at first finds it ended, and the pass goes on to second, which ends at its
    // first look: 2 looks and 1.
    EXPECT_TRUE(quit.result());
    // A pass stops at the first copy still running.
    EXPECT_EQ(apps.looks, (std::map<std::int32_t, int> { { first.pid, 2 }, { second.pid, 1 } }));
}

TEST(QuitRunningCopies, GivesUpAfterTwentyPausesAndOneLastLook)
{
    FakeRunningApplications apps;
    QObject context;
    const RunningCopy stubborn = apps.add(QStringLiteral("/Applications/Foo.app"), std::nullopt);

    const QFuture<bool> quit = quitRunningCopies(apps, { stubborn }, &context);
    ASSERT_TRUE(test::finishes(quit));
    EXPECT_FALSE(quit.result());
    // One look within the call and one after each pause make quitPasses + 1.
    EXPECT_EQ(apps.looks[stubborn.pid], quitPasses + 1);

    // One that ends at the very last look still counts as ended.
    FakeRunningApplications late;
    const RunningCopy lastMoment = late.add(QStringLiteral("/Applications/Foo.app"), quitPasses + 1);
    const QFuture<bool> lateQuit = quitRunningCopies(late, { lastMoment }, &context);
    ASSERT_TRUE(test::finishes(lateQuit));
    EXPECT_TRUE(lateQuit.result());
}

TEST(QuitRunningCopies, EndsAtOnceWithNothingToWaitForAndIsCancelledWithItsContext)
{
    FakeRunningApplications apps;
    // Held by pointer, so that the test can destroy it while the quit is waiting.
    auto context = std::make_unique<QObject>();
    const QFuture<bool> none = quitRunningCopies(apps, {}, context.get());
    ASSERT_TRUE(none.isFinished());
    EXPECT_TRUE(none.result());

    apps.interval = 50ms;
    const RunningCopy stubborn = apps.add(QStringLiteral("/Applications/Foo.app"), std::nullopt);
    const QFuture<bool> quit = quitRunningCopies(apps, { stubborn }, context.get());
    // No event loop has run since the call, so only the look made inside it has happened.
    // Destroying the context cancels the wait instead of letting it run to its last look.
    context.reset();
    ASSERT_TRUE(test::finishes(quit));
    EXPECT_TRUE(quit.isCanceled());
    EXPECT_EQ(apps.looks[stubborn.pid], 1);
}

} // namespace
} // namespace vexo
