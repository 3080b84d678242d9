/*
 * Checks the runner that hands a list of paths to a privileged helper and sorts the entries into
 * removed, skipped and failed. `remove` filters the entries, prepares a working folder with the
 * list and calls its script function; that function usually leads to runThroughTool, which starts
 * the command, waits for it and reads its exit. Small shell scripts stand in for the elevation
 * tool: they print status lines, exit with a chosen code, sleep, or pass the command on, so these
 * paths are reached without a password prompt. The installed-helper tests check which helper file
 * is chosen and in what form it is run.
 */
#include "core/engine/admin/PrivilegedRemovalRunner.h"
#include "core/platform/ProcessLauncher.h"

#include "support/PrivilegedRemovalFixtures.h"
#include "support/ScannerFixtures.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <sys/stat.h>

namespace vexo {
namespace {

namespace fs = std::filesystem;
using Runner = PrivilegedRemovalRunner;
using Outcome = Runner::ScriptOutcome;
using Entry = PrivilegedRemoval::Entry;
using test::isPresent;
using test::namesIn;
using test::TempDir;

// A runner whose script goes through a fake elevation tool (or none), over
// roots in a temporary folder, making its working folders in `temporary`.
class PrivilegedRemovalRunnerTest : public ::testing::Test {
protected:
    // Has to be declared before `root` and `temporary`, whose initialisers make folders in it.
    TempDir dir;
    std::string root = dir.makeDir("root").string();
    fs::path temporary = dir.makeDir("tmp");

    PrivilegedToolOptions toolOptions(const std::string& toolBody)
    {
        PrivilegedToolOptions options
            = test::helperOptions({ root }, test::writeFakeTool(dir, "fake-pkexec", toolBody));
        // A tool that ignores the request to end is given only this long before it is killed,
        // which keeps the stopping tests well inside their limit of five seconds.
        options.terminationGrace = std::chrono::milliseconds(300);
        return options;
    }

    // The options and the timeout are captured by value, so the runner stays usable after this
    // method returns. The `true` sends the command through the fake elevation tool.
    Runner runnerWith(const std::string& toolBody, double timeout = 30)
    {
        PrivilegedToolOptions options = toolOptions(toolBody);
        return Runner(
            [options, timeout](
                const std::string& list, const std::string& digest, const Runner::CancellationTest& isCancelled) {
                return Runner::runThroughTool(list, digest, true, timeout, isCancelled, options);
            },
            temporary.string(), { root });
    }

    // Runs the real helper as the user running the tests, so ordinary file permissions apply to
    // it. The tests with a locked folder depend on that.
    Runner unelevatedRunner()
    {
        PrivilegedToolOptions options = test::helperOptions({ root });
        return Runner(
            [options](const std::string& list, const std::string& digest, const Runner::CancellationTest& isCancelled) {
                return Runner::runThroughTool(list, digest, false, 30, isCancelled, options);
            },
            temporary.string(), { root });
    }

    Entry entry(const std::string& name, std::int64_t bytes = 10, std::int64_t files = 1)
    {
        return { root + "/" + name, bytes, files };
    }

    // The numbers in the entry are the defaults of `entry` and do not describe the file made here;
    // the runner is expected to hand entries back unchanged.
    Entry existing(const std::string& name)
    {
        dir.writeFile("root/" + name + "/file", "x");
        return entry(name);
    }

    static bool never() { return false; }
};

TEST_F(PrivilegedRemovalRunnerTest, FinishedRunSortsEntriesByTheirStatusLines)
{
    Entry removed = existing("gone");
    Entry stays = existing("stays");
    Entry skippedByScript = existing("skipped");
    Entry silentGone = entry("silent-gone");
    Entry silentThere = existing("silent-there");
    // Lies outside the root, so the runner drops it before the tool starts and lists it as
    // skipped.
    Entry outside { dir.str() + "/outside", 5, 1 };
    // The tool deletes only `gone`. Its "fail" line ends in a carriage return and a line feed,
    // which must not become part of the path, and the "garbage" line must be ignored. The two
    // silent entries get no line at all.
    Runner runner = runnerWith("rm -rf '" + removed.path
        + "'\n"
          "printf 'ok\\t%s\\n' '"
        + removed.path
        + "'\n"
          "printf 'fail\\t%s\\r\\n' '"
        + stays.path
        + "'\n"
          "printf 'skip\\t%s\\n' '"
        + skippedByScript.path
        + "'\n"
          "printf 'garbage\\n'\n"
          "exit 0");

    // `removed` is passed twice and must come back once.
    auto result = runner.remove(
        { removed, stays, outside, skippedByScript, removed, silentGone, silentThere }, std::nullopt, never);

    // Each group keeps the order in which the entries were given. Without a status line the disk
    // decides: silent-gone is absent and counts as removed, silent-there still exists and counts
    // as failed.
    EXPECT_EQ(result.removed, (std::vector<Entry> { removed, silentGone }));
    EXPECT_EQ(result.skipped, (std::vector<Entry> { outside, skippedByScript }));
    EXPECT_EQ(result.failed, (std::vector<Entry> { stays, silentThere }));
    EXPECT_FALSE(result.wasCancelled);
    EXPECT_FALSE(result.timedOut);
    EXPECT_FALSE(result.message);
    EXPECT_TRUE(namesIn(temporary).empty());
}

TEST_F(PrivilegedRemovalRunnerTest, NameWithALineBreakCannotReportForAnotherPath)
{
    if (test::runningAsRoot())
        GTEST_SKIP() << "root removes from a read-only folder";
    // The helper prints "ok", TAB, "<root>/locked\u2028x"; read as two lines,
    // that would be an "ok" for the locked folder that is still there.
    Entry locked = existing("locked");
    // Without write permission on the folder its file cannot be unlinked, so the helper really
    // does fail to remove it.
    fs::permissions(locked.path, fs::perms::owner_read | fs::perms::owner_exec);
    // Split at U+2028, this name gives the path of the locked folder followed by "x".
    Entry named = existing("locked\u2028x");

    auto result = unelevatedRunner().remove({ locked, named }, std::nullopt, never);
    // Write permission has to come back whatever the result, or the file inside could not be
    // deleted later by an ordinary user.
    fs::permissions(locked.path, fs::perms::owner_all);

    EXPECT_TRUE(result.removed.empty());
    // The locked folder fails on its own account. The name with the line break is skipped, since a
    // path holding a break is not permitted, so it never reaches the status lines.
    EXPECT_EQ(result.failed, std::vector<Entry> { locked });
    EXPECT_EQ(result.skipped, std::vector<Entry> { named });
    EXPECT_TRUE(isPresent(locked.path + "/file"));
    EXPECT_TRUE(isPresent(named.path));
}

TEST_F(PrivilegedRemovalRunnerTest, ToolReceivesTheHelperListAndDigestAsSeparateArguments)
{
    // A pass-through stand-in: runs exactly what pkexec would run, as this
    // user: the helper where it lies, or the script that runs a checked copy.
    Entry folder = existing("it's a \"folder\" $(touch pwned)");
    // Nothing exists under this name. The helper still reports it as removed, because what matters
    // is that the path is gone.
    Entry missing = entry("missing");
    // `exec "$@"` passes each argument on as one word, so quotes, blanks and `$(...)` in a path
    // stay plain text. An unexpected form of the command ends in exit 9 and would show up as a
    // message in the result.
    Runner runner = runnerWith("case $1 in\n"
                               "  /bin/sh) [ \"$2\" = -c ] && [ \"$4\" = sh ] && [ $# -eq 8 ] || exit 9 ;;\n"
                               "  *) [ $# -eq 4 ] || exit 9 ;;\n"
                               "esac\n"
                               "exec \"$@\"");

    auto result = runner.remove({ folder, missing }, std::nullopt, never);

    EXPECT_EQ(result.removed, (std::vector<Entry> { folder, missing }));
    EXPECT_TRUE(result.failed.empty());
    EXPECT_FALSE(result.message);
    EXPECT_FALSE(isPresent(folder.path));
    // Had any shell on the way evaluated the folder's name, `touch pwned` would have left a file,
    // most likely in the folder the command ran in. Both likely places are checked.
    EXPECT_FALSE(isPresent(dir.path() / "pwned"));
    EXPECT_FALSE(isPresent(fs::current_path() / "pwned"));
    EXPECT_TRUE(namesIn(temporary).empty());
}

// An installed helper: run directly by the elevation tool while it is this
// program's helper and only its owner can change it; any other file in its
// place is never run.
class InstalledHelperTest : public PrivilegedRemovalRunnerTest {
protected:
    // Only the folder is made here. There is no helper in it until a test calls install, which
    // lets a test begin with the helper missing.
    std::string installed = dir.makeDir("prefix/libexec/vexo-cleaner").string() + "/remove-system-items";

    // The mode is set with a separate chmod, so the umask of the test run cannot change it. A
    // second call replaces the bytes and the mode of the same file.
    void install(const std::string& bytes, ::mode_t mode = 0755)
    {
        dir.writeFile("prefix/libexec/vexo-cleaner/remove-system-items", bytes);
        ::chmod(installed.c_str(), mode);
    }

    // Taken from the real helper, so the bytes carry the mark that the runner looks for.
    static std::string helperBytes() { return test::readText(test::testHelper()); }

    // The expected owner is set to the current user, because the files a test writes belong to
    // that user.
    PrivilegedToolOptions options(const std::string& toolBody)
    {
        PrivilegedToolOptions options = toolOptions(toolBody);
        options.installedHelper = installed;
        options.installedHelperOwner = ::geteuid();
        return options;
    }
};

TEST_F(InstalledHelperTest, TheToolRunsTheInstalledHelperOnlyWhileItIsOursAndTrusted)
{
    // The build folder's helper, where anyone may write.
    const std::string built = dir.makeDir("build/app").string() + "/remove-system-items";
    // The folder and the file are filled in before any command is built, because the copy form
    // includes the digest of the helper's bytes.
    dir.writeFile("build/app/remove-system-items", helperBytes());
    ::chmod(built.c_str(), 0755);
    ::chmod((dir.path() / "build/app").c_str(), 0777);
    // The body of this fake tool does not matter: toolCommand only builds a command, and the one
    // run further down has no command to start.
    PrivilegedToolOptions withCopy = options("exit 0");
    withCopy.builtHelper = built;
    const std::string mark(PrivilegedRemoval::helperMarkInFile);
    // The installed helper is named directly, followed by the list, the digest of the list and the
    // roots. The copy form runs a shell script instead and adds the digest of the helper's own
    // bytes, which the script compares before it runs the copy.
    const ToolCommand installedForm { withCopy.elevationTool, { installed, "/list", "d1g3st", root } };
    const ToolCommand copyForm { withCopy.elevationTool,
        { "/bin/sh", "-c", PrivilegedRemoval::helperCopyScript(), "sh", built,
            PrivilegedRemoval::digest(helperBytes()), "/list", "d1g3st", root } };

    // No file yet: the build's helper, through a checked copy; then ours.
    EXPECT_EQ(Runner::toolCommand("/list", "d1g3st", true, withCopy), copyForm);
    // The options stay the same and only the file appears, yet the command changes. The choice is
    // made from the disk at each call and not when the options are set up.
    install(helperBytes());
    EXPECT_EQ(Runner::toolCommand("/list", "d1g3st", true, withCopy), installedForm);
    // Unelevated runs use the same file, as this user.
    EXPECT_EQ(Runner::toolCommand("/list", "d1g3st", false, withCopy),
        (ToolCommand { installed, { "/list", "d1g3st", root } }));
    // An installed program has no build folder: without a helper of its own it runs nothing.
    PrivilegedToolOptions installedOnly = withCopy;
    // With no built helper to fall back on and a script without the mark in the installed place,
    // the result is an empty command, which runThroughTool must turn into a failure that names the
    // helper.
    installedOnly.builtHelper.clear();
    install("#!/bin/sh\nrm -rf \"$@\"\n");
    EXPECT_EQ(Runner::toolCommand("/list", "d1g3st", true, installedOnly), ToolCommand {});
    const Outcome noHelper = Runner::runThroughTool("/list", "d1g3st", true, 30, never, installedOnly);
    EXPECT_EQ(noHelper.kind, Outcome::Kind::failed);
    EXPECT_NE(noHelper.text.find("remove-system-items"), std::string::npos) << noHelper.text;

    // Each of these takes the place of the installed helper and must send the choice back to the
    // checked copy. The last one has the right bytes, but mode 0757 adds write permission for
    // others to 0755, and that alone is enough.
    const struct {
        const char* name;
        std::string bytes;
        ::mode_t mode;
    } others[] = {
        { "no mark", "#!/bin/sh\nexit 0\n", 0755 },
        { "the mark for more roots", mark.substr(0, mark.size() - 1) + " /home" + '\0', 0755 },
        { "the mark of another protocol", "vexo-cleaner remove-system-items, protocol 1" + mark.substr(45), 0755 },
        { "writable by all", helperBytes(), 0757 },
    };
    for (const auto& other : others) {
        install(other.bytes, other.mode);
        EXPECT_EQ(Runner::toolCommand("/list", "d1g3st", true, withCopy), copyForm) << other.name;
    }
    // The mark alone, where only its owner can change it, is what counts.
    install("\x7f" "ELF" + mark, 0755);
    // The literal above is split after \x7f because E is a hexadecimal digit and would otherwise
    // be read as part of the escape.
    EXPECT_EQ(Runner::toolCommand("/list", "d1g3st", true, withCopy), installedForm);
    // Someone else's file.
    PrivilegedToolOptions strangers = withCopy;
    // The installed file belongs to the current user, so expecting the next user id makes the
    // owner check fail although bytes and mode are right.
    strangers.installedHelperOwner = ::geteuid() + 1;
    if (::geteuid() != 0) {
        EXPECT_EQ(Runner::toolCommand("/list", "d1g3st", true, strangers), copyForm);
    }
}

TEST_F(InstalledHelperTest, TheInstalledHelperRemovesWhatTheListNames)
{
    // A pass-through stand-in that insists on the installed form, then runs it as this user.
    install(helperBytes());
    Entry folder = existing("cache folder");
    // This is the folder that holds the installed helper. It lies outside the root, so it is
    // skipped and the helper is still there at the end.
    Entry outside { dir.str() + "/prefix", 1, 1 };
    // The four arguments are the installed path, the list, its digest and the single root. Any
    // other form ends in exit 9 and would leave a message.
    const PrivilegedToolOptions tool
        = options("[ \"$1\" = '" + installed + "' ] && [ $# -eq 4 ] || exit 9\nexec \"$@\"");
    Runner runner(
        [tool](const std::string& list, const std::string& digest, const Runner::CancellationTest& isCancelled) {
            return Runner::runThroughTool(list, digest, true, 30, isCancelled, tool);
        },
        temporary.string(), { root });

    auto result = runner.remove({ folder, outside }, std::nullopt, never);

    EXPECT_EQ(result.removed, std::vector<Entry> { folder });
    EXPECT_EQ(result.skipped, std::vector<Entry> { outside });
    EXPECT_FALSE(result.message) << *result.message;
    EXPECT_FALSE(isPresent(folder.path));
    EXPECT_TRUE(isPresent(installed));
}

TEST_F(InstalledHelperTest, TheBuildFoldersHelperRunsOnlyAsACheckedCopy)
{
    // The copy script, run as this user: a helper changed after the program
    // read it is never run.
    const std::string built = dir.writeFile("build/remove-system-items", helperBytes()).string();
    ::chmod(built.c_str(), 0755);
    Entry folder = existing("cache");
    const std::string list = dir.makeDir("work").string();
    // writeListFile returns an error when it fails, so a false result means that the list was
    // written.
    ASSERT_FALSE(PrivilegedRemoval::writeListFile(list, PrivilegedRemoval::listBody({ folder.path })));
    const std::string digest = PrivilegedRemoval::digest(PrivilegedRemoval::listBody({ folder.path }));
    // Passes the arguments in the order toolCommand uses for the copy form. "sh" becomes $0 of the
    // script, so the helper's path is $1 and its digest $2, followed by the list, the digest of
    // the list and the root.
    auto runCopy = [&](const std::string& helperDigest) {
        LaunchResult launched = launchProcess("/bin/sh",
            { "-c", PrivilegedRemoval::helperCopyScript(), "sh", built, helperDigest, list + "/paths.txt", digest,
                root });
        EXPECT_TRUE(launched.process);
        EXPECT_TRUE(launched.process->waitForExit(std::chrono::seconds(30)));
        return std::pair(launched.process->exitStatus(), launched.process->collectOutput(std::chrono::seconds(1)));
    };

    // The digest of the bytes with an "x" added stands for a helper that no longer matches what
    // the program read. The script must stop with its own status, 73, which differs from the 72
    // for a changed list.
    const auto [changedStatus, changedOutput] = runCopy(PrivilegedRemoval::digest(helperBytes() + "x"));
    EXPECT_EQ(changedStatus, 73);
    EXPECT_NE(changedOutput.standardError.find("nothing was removed"), std::string::npos);
    EXPECT_TRUE(isPresent(folder.path));

    const auto [status, output] = runCopy(PrivilegedRemoval::digest(helperBytes()));
    EXPECT_EQ(status, 0) << output.standardError;
    // With the right digest the copy runs as the real helper would, and its status line comes
    // through the script unchanged.
    EXPECT_EQ(output.standardOutput, "ok\t" + folder.path + "\n");
    EXPECT_FALSE(isPresent(folder.path));
}

TEST_F(PrivilegedRemovalRunnerTest, RealScriptUnelevatedInAGivenWorkingFolder)
{
    Entry folder = existing("cache");
    std::string work = dir.makeDir("work").string();

    auto result = unelevatedRunner().remove({ folder }, work, never);

    EXPECT_EQ(result.removed, std::vector<Entry> { folder });
    EXPECT_FALSE(isPresent(folder.path));
    // A given folder is used as it is and kept, with the private list in it.
    EXPECT_EQ(namesIn(work), std::vector<std::string> { "paths.txt" });
    struct stat status { };
    ASSERT_EQ(::lstat((work + "/paths.txt").c_str(), &status), 0);
    // The mask keeps the set-id and sticky bits as well as the permissions, so the file must have
    // exactly mode 0600.
    EXPECT_EQ(status.st_mode & 07777, 0600u);
}

TEST_F(PrivilegedRemovalRunnerTest, DismissedPromptIsCancelled)
{
    Entry a = existing("a");
    // Under elevation exit 126 means that the prompt was dismissed, so the error output is not
    // passed on as a message. The entry still goes to `failed`, because the run had started.
    auto result = runnerWith("echo 'Request dismissed' >&2\nexit 126").remove({ a }, std::nullopt, never);
    EXPECT_TRUE(result.wasCancelled);
    EXPECT_FALSE(result.timedOut);
    EXPECT_FALSE(result.message);
    EXPECT_EQ(result.failed, std::vector<Entry> { a });
    EXPECT_TRUE(result.removed.empty());
    EXPECT_TRUE(isPresent(a.path));
    EXPECT_TRUE(namesIn(temporary).empty());
}

TEST_F(PrivilegedRemovalRunnerTest, UnansweredPromptTimesOutWithinASlice)
{
    Entry a = existing("a");
    auto started = std::chrono::steady_clock::now();
    // The tool would sleep for 30 seconds against a limit of 0.5. The five seconds allowed below
    // leave room for starting the process and for the grace period, yet are far less than the
    // sleep.
    auto result = runnerWith("sleep 30", 0.5).remove({ a }, std::nullopt, never);
    auto elapsed = std::chrono::steady_clock::now() - started;

    EXPECT_TRUE(result.timedOut);
    EXPECT_FALSE(result.wasCancelled);
    EXPECT_EQ(
        result.message, "Nobody answered the administrator prompt, so the system locations were left as they were.");
    EXPECT_EQ(result.failed, std::vector<Entry> { a });
    EXPECT_LT(elapsed, std::chrono::seconds(5));
    EXPECT_TRUE(namesIn(temporary).empty());
}

TEST_F(PrivilegedRemovalRunnerTest, StopWhileTheToolRunsEndsIt)
{
    Entry a = existing("a");
    std::atomic<int> checks = 0;
    // The counter goes up before it is compared: the first call gives 1 and lets the run start,
    // the second gives 2 and stops it.
    auto stopOnSecondCheck = [&] { return ++checks >= 2; };
    auto started = std::chrono::steady_clock::now();
    // The first check comes before the prompt; the second while the tool waits.
    auto result = runnerWith("sleep 30").remove({ a }, std::nullopt, stopOnSecondCheck);

    EXPECT_TRUE(result.wasCancelled);
    EXPECT_FALSE(result.message);
    EXPECT_EQ(result.failed, std::vector<Entry> { a });
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    EXPECT_TRUE(namesIn(temporary).empty());
}

TEST_F(PrivilegedRemovalRunnerTest, ToolThatIgnoresTheRequestToEndIsKilled)
{
    std::string list = dir.writeFile("list", "").string();
    auto started = std::chrono::steady_clock::now();
    // The shell ignores TERM, and if the signal ends the first sleep it goes on to the second.
    // Only a kill after the 300 ms grace period can end it in time, and the outcome must still be
    // cancelled and not failed.
    Outcome outcome = Runner::runThroughTool(
        list, "d", true, 30, [] { return true; }, toolOptions("trap '' TERM\nsleep 30\nsleep 30"));
    EXPECT_EQ(outcome, Outcome::cancelled());
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
}

TEST_F(PrivilegedRemovalRunnerTest, FailedToolGivesItsErrorOutputOrExitStatus)
{
    struct Case {
        std::string toolBody;
        std::string message;
    };
    // Readable error output becomes the message, with its inner line break kept and the last one
    // trimmed. Without any, the exit status is given, except that 72 has its own text. The bytes
    // \377\376 are not valid UTF-8, so that output counts as none.
    const Case cases[] = {
        { "echo 'Error executing command as another user: Not authorized' >&2\n"
          "echo 'This incident has been reported.' >&2\nexit 127",
            "Error executing command as another user: Not authorized\nThis incident has been reported." },
        { "exit 3", "The administrator step failed (exit 3)." },
        { "exit 72",
            "The list of items changed before it could be removed, so nothing was removed. Please scan again." },
        { "printf '\\377\\376' >&2\nexit 4", "The administrator step failed (exit 4)." },
    };
    for (const Case& c : cases) {
        Entry a = existing("a");
        auto result = runnerWith(c.toolBody).remove({ a }, std::nullopt, never);
        EXPECT_EQ(result.message, c.message);
        EXPECT_EQ(result.failed, std::vector<Entry> { a });
        EXPECT_FALSE(result.wasCancelled);
        EXPECT_FALSE(result.timedOut);
        EXPECT_TRUE(namesIn(temporary).empty());
    }
}

TEST_F(PrivilegedRemovalRunnerTest, OutputThatIsNotUtf8IsJudgedOnTheDisk)
{
    Entry there = existing("there");
    Entry gone = entry("gone");
    // The one bad byte after the "ok" line makes the whole output unusable. `there` is therefore
    // not believed to be removed and fails because it still exists, while `gone` counts as removed
    // because it is absent.
    auto result = runnerWith("printf 'ok\\t%s\\n\\377' '" + there.path + "'\nexit 0")
                      .remove({ there, gone }, std::nullopt, never);
    EXPECT_EQ(result.removed, std::vector<Entry> { gone });
    EXPECT_EQ(result.failed, std::vector<Entry> { there });
}

TEST_F(PrivilegedRemovalRunnerTest, MissingElevationToolIsNamed)
{
    // Even the folder of the tool is missing, so the start itself fails. The message must give the
    // configured path and not just the name pkexec.
    PrivilegedToolOptions options = test::helperOptions({ root }, dir.str() + "/no-such-dir/pkexec");
    Outcome outcome = Runner::runThroughTool(dir.str() + "/list", "d", true, 30, never, options);
    EXPECT_EQ(outcome,
        Outcome::failed("Could not show the administrator prompt: " + options.elevationTool
            + " is not installed (Debian package \u201cpkexec\u201d)."));
}

TEST_F(PrivilegedRemovalRunnerTest, StepsThatNeverReachTheTool)
{
    std::atomic<int> calls = 0;
    // The lambda takes the counter by reference, so the copy of this runner made below adds to the
    // same number.
    Runner counting(
        [&](const std::string&, const std::string&, const Runner::CancellationTest&) {
            ++calls;
            return Outcome::finished({});
        },
        temporary.string(), { root });
    Entry a = existing("a");
    Entry outside { dir.str() + "/outside", 1, 1 };
    Entry deeper { root + "/a/b", 1, 1 };

    auto nothing = counting.remove({}, std::nullopt, never);
    EXPECT_EQ(nothing.message, "Nothing needed administrator rights.");
    EXPECT_TRUE(nothing.skipped.empty());

    // The repeated entry is reported once. Skipping everything is an ordinary result, with neither
    // a message nor a cancellation.
    auto notPermitted = counting.remove({ outside, deeper, outside }, std::nullopt, never);
    EXPECT_EQ(notPermitted.skipped, (std::vector<Entry> { outside, deeper }));
    EXPECT_FALSE(notPermitted.message);
    EXPECT_FALSE(notPermitted.wasCancelled);

    // After a stop before the prompt, the permitted entry `a` is in none of the three lists. That
    // differs from a stop while the tool runs, which puts the entry in `failed`.
    auto stopped = counting.remove({ outside, a }, std::nullopt, [] { return true; });
    EXPECT_TRUE(stopped.wasCancelled);
    EXPECT_EQ(stopped.skipped, std::vector<Entry> { outside });
    EXPECT_TRUE(stopped.failed.empty());
    EXPECT_TRUE(stopped.removed.empty());

    // The working folder cannot be made: the permitted entries land in no list.
    Runner blocked = counting;
    // A regular file where a folder is expected makes creating the working folder fail for any
    // user, root included.
    blocked.temporaryDirectory = dir.writeFile("not-a-folder", "x").string();
    auto unprepared = blocked.remove({ a, outside }, std::nullopt, never);
    ASSERT_TRUE(unprepared.message);
    // Finding the text at position 0 makes this a test of the beginning only; what follows is the
    // reason for the failure, which can vary.
    EXPECT_EQ(unprepared.message->rfind("Could not prepare the administrator step: ", 0), 0u) << *unprepared.message;
    EXPECT_EQ(unprepared.skipped, std::vector<Entry> { outside });
    EXPECT_TRUE(unprepared.failed.empty());
    EXPECT_TRUE(unprepared.removed.empty());

    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(isPresent(a.path));
    EXPECT_TRUE(namesIn(temporary).empty());
}

TEST_F(PrivilegedRemovalRunnerTest, RunsLeaveNoDescriptorsOrWorkingFolders)
{
    // Warm up whatever the library opens once (the crypto library, for one).
    unelevatedRunner().remove({ existing("warm") }, std::nullopt, never);
    // Counted after the warm-up, so descriptors that the libraries keep open for good are already
    // included. The runs below then cover a finished run, a dismissed prompt, a timeout and a tool
    // that cannot be started.
    int before = test::openDescriptorCount();
    unelevatedRunner().remove({ existing("a"), existing("b") }, std::nullopt, never);
    runnerWith("exit 126").remove({ existing("c") }, std::nullopt, never);
    runnerWith("sleep 30", 0.3).remove({ existing("d") }, std::nullopt, never);
    Runner::runThroughTool(
        dir.str() + "/list", "d", true, 30, never, { dir.str() + "/missing-tool", { root }, std::chrono::seconds(10) });
    EXPECT_EQ(test::openDescriptorCount(), before);
    EXPECT_TRUE(namesIn(temporary).empty());
}

} // namespace
} // namespace vexo
