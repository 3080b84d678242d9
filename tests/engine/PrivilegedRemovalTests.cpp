/*
 * Checks the rules that the administrator step rests on, first as plain functions and then in the
 * real helper, run unelevated over temporary roots. A path has to pass isPermitted; listBody then
 * makes the text of the list, writeListFile stores it in a private folder, and its digest goes to
 * the helper separately. The helper compares that digest with the list it reads and checks the
 * paths against its roots again before it removes anything. The parsing tests cover the way back,
 * from status lines and exit codes to an outcome.
 */
#include "core/engine/admin/PrivilegedRemoval.h"
#include "core/engine/admin/PrivilegedRemovalRunner.h"
#include "core/engine/catalog/EngineCatalog.h"
#include "core/engine/clean/EnginePlan.h"
#include "core/platform/ProcessLauncher.h"

#include "support/PrivilegedRemovalFixtures.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace vexo {
namespace {

namespace fs = std::filesystem;
using Runner = PrivilegedRemovalRunner;
using Outcome = Runner::ScriptOutcome;
using test::isPresent;
using test::TempDir;

// The text for a list that no longer matches its digest. The tests of exit codes and the test with
// the real helper both expect it.
constexpr const char* listChanged
    = "The list of items changed before it could be removed, so nothing was removed. Please scan again.";

TEST(PrivilegedRemovalTest, PermitsOnlyDirectChildrenOfTheRoots)
{
    struct Case {
        std::string path;
        bool isPermitted;
    };
    // A plain root permits exactly one more name below it, compared with regard to case. "." and
    // ".." are refused, while "..." and ".hidden" are ordinary names. The path with a zero byte is
    // built with its length of 19, because the plain constructor would stop at that byte and leave
    // "/Library/Caches/a", which is permitted. In a pattern a `*` covers one path component, so
    // "dnf/a/b/packages/x.rpm" has one level too many.
    const Case cases[] = {
        { "/Library/Caches/com.example.cache", true },
        { "/Library/Caches", false },
        { "/Library/Caches/", false },
        { "/Library/Caches/a/b", false },
        { "/Library/Logs/DiagnosticReports/x.ips", true },
        { "/Library/Logs/DiagnosticReports", true },
        { "/Library/Developer/CoreSimulator/Caches/dyld", true },
        { "/private/var/tmp/x", true },
        { "/private/tmp/x", true },
        // Linux's folders are roots in their own right.
        { "/tmp/x", true },
        { "/var/tmp/x", true },
        { "/var/crash/_usr_bin_app.1000.crash", true },
        { "/var/lib/systemd/coredump/core.app.1000.zst", true },
        { "/var/lib/systemd/x", false },
        { "/var/x", false },
        { "/tmp/a/b", false },
        { "/library/caches/x", false },
        { "/Library/Caches/..", false },
        { "/Library/Caches/.", false },
        { "/Library/Caches/...", true },
        { "/Library/Caches/.hidden", true },
        { "/Library/CachesX/a", false },
        { "Library/Caches/a", false },
        { "", false },
        { "/Library/Caches/a\nb", false },
        { "/Library/Caches/a\rb", false },
        { std::string("/Library/Caches/a\0b", 19), false },
        // Every other break the status reader splits lines at stays out too.
        { "/Library/Caches/a\vb", false },
        { "/Library/Caches/a\fb", false },
        { "/Library/Caches/a\u0085b", false },
        { "/Library/Caches/a\u2028b", false },
        { "/Library/Caches/a\u2029b", false },
        { "/Library/Caches/caf\u00e9", true },
        { "/Library/Caches/a\tb c", true },
        { "/private/tmp/it's \"quoted\" $HOME `x` *", true },
        // The package managers' downloads: their files only, never their
        // lock file, folders or metadata.
        { "/var/cache/apt/archives/jq_1.6-2.1_amd64.deb", true },
        { "/var/cache/apt/archives/lock", false },
        { "/var/cache/apt/archives/partial", false },
        { "/var/cache/apt/archives/partial/jq_1.6-2.1_amd64.deb", true },
        { "/var/cache/apt/archives/partial/a/b", false },
        { "/var/cache/apt/archives/.hidden.deb", false },
        { "/var/cache/apt/archives/sub/x.deb", false },
        { "/var/cache/apt/pkgcache.bin", false },
        { "/var/cache/debconf/config.dat", false },
        { "/var/cache/dnf/fedora-1a2b3c/packages/bash-5.2.rpm", true },
        { "/var/cache/dnf/fedora-1a2b3c/repodata/x.rpm", false },
        { "/var/cache/dnf/a/b/packages/x.rpm", false },
        { "/var/cache/dnf/fedora-1a2b3c/packages", false },
        { "/var/cache/libdnf5/fedora-1a2b3c/packages/bash-5.2.rpm", true },
        { "/var/cache/pacman/pkg/bash-5.2-1-x86_64.pkg.tar.zst", true },
        { "/var/cache/pacman/pkg/bash-5.2-1-x86_64.pkg.tar.zst.sig", true },
        { "/var/cache/pacman/pkg/download-a1b2", false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(PrivilegedRemoval::isPermitted(c.path), c.isPermitted) << c.path;

    // The order matters as well as the number, since the helper's mark names the roots in order.
    // Adding or moving a root therefore changes the mark, and these checks have to change with it.
    ASSERT_EQ(PrivilegedRemoval::permittedRoots.size(), 15u);
    EXPECT_EQ(PrivilegedRemoval::permittedRoots.front(), "/Library/Caches");
    EXPECT_EQ(PrivilegedRemoval::permittedRoots[5], "/private/tmp");
    EXPECT_EQ(PrivilegedRemoval::permittedRoots[9], "/tmp");
    // Roots passed by the caller replace the built-in ones and are not added to them, which is why
    // "/Library/Caches/x" is refused here.
    EXPECT_TRUE(PrivilegedRemoval::isPermitted("/t/r/x", { "/t/r" }));
    EXPECT_FALSE(PrivilegedRemoval::isPermitted("/Library/Caches/x", { "/t/r" }));
}

TEST(PrivilegedRemovalTest, EveryFileLocationOfAnAdministratorTargetIsPermitted)
{
    // Ties the catalog to the permission list. A location added to the catalog without a matching
    // root would produce items that the administrator step then refuses.
    for (const EngineCatalog::LinuxLocations& row : EngineCatalog::linuxLocationTable()) {
        for (const EngineCatalog::FileItems& files : row.fileItems) {
            // A folder that does not begin with "/" is not an absolute path and cannot be compared
            // with the roots.
            if (!files.folder.starts_with("/"))
                continue;
            for (const std::string& name : files.names) {
                const std::string pattern = files.folder + "/" + name;
                const auto& roots = PrivilegedRemoval::permittedRoots;
                EXPECT_NE(std::find(roots.begin(), roots.end(), pattern), roots.end()) << pattern;
            }
        }
    }
}

TEST(PrivilegedRemovalTest, EntriesKeepPermittedItemsWithTheirPlannedNumbers)
{
    std::vector<EnginePlanItem> items = {
        { "/private/tmp/a", "/private/tmp", 10, 1, EnginePlanDecision::remove() },
        { "/private/tmp/a/b", "/private/tmp", 20, 2, EnginePlanDecision::remove() },
        { "/Library/Caches/c", "/Library/Caches", 30, 3, EnginePlanDecision::remove() },
    };
    using Entry = PrivilegedRemoval::Entry;
    // The item a/b is two levels below /private/tmp and is dropped. The other two keep their order
    // and their planned bytes and files.
    EXPECT_EQ(PrivilegedRemoval::entries(items),
        (std::vector<Entry> { { "/private/tmp/a", 10, 1 }, { "/Library/Caches/c", 30, 3 } }));
    // With "/private/tmp/a" as the only root the result turns round: a/b is now a direct child,
    // while the folder itself, being the root, is not permitted.
    EXPECT_EQ(PrivilegedRemoval::entries(items, { "/private/tmp/a" }),
        (std::vector<Entry> { { "/private/tmp/a/b", 20, 2 } }));
}

TEST(PrivilegedRemovalTest, ListBodyEndsEveryPathWithOneLineFeed)
{
    // The last path ends in a line feed too, and an empty list gives empty text, not a lone line
    // feed. A tab stays as it is, so only a line break could split a path, and isPermitted refuses
    // those.
    EXPECT_EQ(PrivilegedRemoval::listBody({}), "");
    EXPECT_EQ(PrivilegedRemoval::listBody({ "/a" }), "/a\n");
    EXPECT_EQ(PrivilegedRemoval::listBody({ "/a", "/b c", "/d\te" }), "/a\n/b c\n/d\te\n");
}

TEST(PrivilegedRemovalTest, DigestIsLowerCaseSha256AndMatchesSha256sumOfTheWrittenFile)
{
    EXPECT_EQ(PrivilegedRemoval::digest(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(PrivilegedRemoval::digest("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");

    TempDir dir;
    // The paths hold a letter outside ASCII, a blank and a tab, so a change of encoding or spacing
    // on the way to the disk would change the digest.
    std::string body = PrivilegedRemoval::listBody({ "/private/tmp/caf\u00e9", "/Library/Caches/a b", "/x\ty" });
    ASSERT_FALSE(PrivilegedRemoval::writeListFile(dir.str(), body));
    // An independent program hashes the bytes in the file. Agreement shows that writeListFile
    // stores exactly the text that was hashed in memory.
    LaunchResult launched = launchProcess("/usr/bin/sha256sum", { (dir.path() / "paths.txt").string() });
    ASSERT_TRUE(launched.process) << launched.error;
    ASSERT_TRUE(launched.process->waitForExit(std::chrono::seconds(10)));
    std::string printed = launched.process->collectOutput(std::chrono::seconds(1)).standardOutput;
    std::string digest = PrivilegedRemoval::digest(body);
    // SHA-256 gives 256 bits, which are 64 hexadecimal digits. sha256sum prints them first and the
    // file name after them, hence the comparison of the first 64 characters.
    ASSERT_EQ(digest.size(), 64u);
    EXPECT_EQ(digest.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(printed.substr(0, 64), digest);
}

TEST(PrivilegedRemovalTest, ListFileIsPrivateAndReplacedWhole)
{
    TempDir dir;
    ASSERT_FALSE(PrivilegedRemoval::writeListFile(dir.str(), "/old\n/older\n"));
    // The second write has to succeed although paths.txt already exists. Afterwards the folder
    // must hold that one file and nothing left over from writing it.
    ASSERT_FALSE(PrivilegedRemoval::writeListFile(dir.str(), "/a\n"));
    struct stat status { };
    ASSERT_EQ(::lstat((dir.path() / "paths.txt").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0600u);
    EXPECT_EQ(test::namesIn(dir.path()), std::vector<std::string> { "paths.txt" });

    // The link leads to a folder that could be written to, yet writing through it must fail, so
    // the list cannot end up in a folder other than the one named.
    fs::create_directory_symlink(dir.path(), dir.path() / "link");
    EXPECT_TRUE(PrivilegedRemoval::writeListFile((dir.path() / "link").string(), "/a\n"));
    EXPECT_TRUE(PrivilegedRemoval::writeListFile((dir.path() / "missing").string(), "/a\n"));
}

TEST(PrivilegedRemovalTest, WorkingFolderIsNewPrivateAndNeverReused)
{
    std::string name = PrivilegedRemoval::newWorkingFolderName();
    // The prefix has 17 characters and the identifier 36. Its dashes stand at 8, 13, 18 and 23,
    // which gives groups of 8, 4, 4, 4 and 12 digits.
    ASSERT_EQ(name.size(), 17u + 36u);
    EXPECT_EQ(name.rfind("VexoCleanerAdmin-", 0), 0u);
    std::string uuid = name.substr(17);
    for (std::size_t i : { 8u, 13u, 18u, 23u })
        EXPECT_EQ(uuid[i], '-');
    EXPECT_EQ(uuid.find_first_not_of("0123456789ABCDEF-"), std::string::npos);
    EXPECT_NE(name, PrivilegedRemoval::newWorkingFolderName());

    TempDir dir;
    dir.makeDir("base");
    // With this umask a plain mkdir with mode 0700 would give 0500, so the function has to set the
    // mode itself. The umask belongs to the whole process and is restored before the first ASSERT,
    // which could leave the test early.
    mode_t previous = ::umask(0077 | 0200); // a umask that would spoil the mode
    auto made = PrivilegedRemoval::makeWorkingFolder((dir.path() / "base" / name).string());
    ::umask(previous);
    // makeWorkingFolder returns an error text when it fails and nothing when it succeeds, so the
    // calls below that expect true expect a failure.
    ASSERT_FALSE(made) << *made;
    struct stat status { };
    ASSERT_EQ(::lstat((dir.path() / "base" / name).c_str(), &status), 0);
    EXPECT_TRUE(S_ISDIR(status.st_mode));
    EXPECT_EQ(status.st_mode & 07777, 0700u);
    EXPECT_EQ(status.st_uid, ::geteuid());

    // An existing folder, a file or a link in the way is an error, and stays as it was.
    EXPECT_TRUE(PrivilegedRemoval::makeWorkingFolder((dir.path() / "base" / name).string()));
    dir.writeFile("file", "x");
    EXPECT_TRUE(PrivilegedRemoval::makeWorkingFolder((dir.path() / "file").string()));
    fs::create_directory(dir.path() / "elsewhere");
    fs::create_directory_symlink(dir.path() / "elsewhere", dir.path() / "link");
    EXPECT_TRUE(PrivilegedRemoval::makeWorkingFolder((dir.path() / "link").string()));
    EXPECT_TRUE(fs::is_symlink(dir.path() / "link"));

    // Given a link, removeWorkingFolder takes away the link itself and leaves the folder it leads
    // to.
    PrivilegedRemoval::removeWorkingFolder((dir.path() / "link").string());
    EXPECT_FALSE(isPresent(dir.path() / "link"));
    EXPECT_TRUE(fs::is_directory(dir.path() / "elsewhere"));
}

TEST(PrivilegedRemovalTest, ParsesStatusLines)
{
    using Status = Runner::Status;
    using Map = std::unordered_map<std::string, Status>;
    struct Case {
        std::string output;
        Map expected;
    };
    // A line counts only if it starts with "ok", "fail" or "skip" in lower case, followed by a
    // tab. The rest of the line is the path, blanks and further tabs included: "fail\t/a\tb" gives
    // "/a\tb". When a path occurs twice the later line wins. The case with seven paths goes
    // through every break at which the reader splits, which is why isPermitted has to refuse names
    // that hold one.
    const Case cases[] = {
        { "ok\t/private/tmp/a b\n", { { "/private/tmp/a b", Status::ok } } },
        { "OK\t/x\nok /x\n", {} },
        { "fail\t/a\tb\n", { { "/a\tb", Status::failed } } },
        { "ok\t/a\r\nskip\t/b\r\nfail\t/c\r\n",
            { { "/a", Status::ok }, { "/b", Status::skipped }, { "/c", Status::failed } } },
        { "ok\t/a\nfail\t/a\n", { { "/a", Status::failed } } },
        { "fail\t/a\nok\t/a", { { "/a", Status::ok } } },
        { "removed\t/a\nskip\t/b\n\n\n", { { "/b", Status::skipped } } },
        { "ok\t /a \n", { { " /a ", Status::ok } } },
        { "\t/a\nok\t\n", { { "", Status::ok } } },
        { "ok\t/a\rok\t/b\vok\t/c\fok\t/d\u0085ok\t/e\u2028ok\t/f\u2029ok\t/g",
            { { "/a", Status::ok }, { "/b", Status::ok }, { "/c", Status::ok }, { "/d", Status::ok },
                { "/e", Status::ok }, { "/f", Status::ok }, { "/g", Status::ok } } },
        { "", {} },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Runner::parseStatuses(c.output), c.expected) << c.output;
}

TEST(PrivilegedRemovalTest, AppleScriptCommandText)
{
    // The script text, the list path and the digest arrive as arguments and are never pasted into
    // the script. `quoted form of` then makes each of them one word for the shell, whatever
    // characters it holds.
    const std::string handler = "on run argv\n"
                                "  set scriptText to item 1 of argv\n"
                                "  set listPath to item 2 of argv\n"
                                "  set expectedDigest to item 3 of argv\n"
                                "  return do shell script \"/bin/sh -c \" & quoted form of scriptText & \" sh \" & "
                                "quoted form of listPath & \" \" & quoted form of expectedDigest";
    // Only the privileges clause differs between the two forms. `without altering line endings` is
    // in both, because `do shell script` would otherwise turn the line feeds of the status lines
    // into carriage returns.
    EXPECT_EQ(Runner::appleScriptCommand(true),
        handler + " with administrator privileges without altering line endings\nend run");
    EXPECT_EQ(Runner::appleScriptCommand(false), handler + " without altering line endings\nend run");
}

TEST(PrivilegedRemovalTest, ReadsTheToolsExitAndErrorOutput)
{
    struct Case {
        int status;
        std::string error;
        Outcome osascript;
        Outcome pkexec;
    };
    // The two tools report the same events differently. For osascript the meaning is in the error
    // text: -128 is a cancelled prompt, and a mention of 72 is a changed list. For pkexec it is in
    // the exit status itself, 126 or 72. Otherwise the trimmed error output is the message, and
    // when trimming leaves nothing, as with " \t\r\n", the exit status is given instead. Trimming
    // also takes off U+2028 and the no-break space.
    const Case cases[] = {
        { 1, "execution error: User canceled. (-128)\n", Outcome::cancelled(),
            Outcome::failed("execution error: User canceled. (-128)") },
        { 1, "sh: returned error (72)", Outcome::failed(listChanged), Outcome::failed("sh: returned error (72)") },
        { 1, "the command exited with status 72.", Outcome::failed(listChanged),
            Outcome::failed("the command exited with status 72.") },
        { 72, "", Outcome::failed("The administrator step failed (exit 72)."), Outcome::failed(listChanged) },
        { 126, "", Outcome::failed("The administrator step failed (exit 126)."), Outcome::cancelled() },
        { 127, " \n Error executing command as another user: Not authorized\n\u2028\u00a0",
            Outcome::failed("Error executing command as another user: Not authorized"),
            Outcome::failed("Error executing command as another user: Not authorized") },
        { 71, "/bin/cat: /x/paths.txt: No such file or directory\n",
            Outcome::failed("/bin/cat: /x/paths.txt: No such file or directory"),
            Outcome::failed("/bin/cat: /x/paths.txt: No such file or directory") },
        { 3, " \t\r\n", Outcome::failed("The administrator step failed (exit 3)."),
            Outcome::failed("The administrator step failed (exit 3).") },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Runner::outcomeForOsascriptExit(c.status, c.error), c.osascript) << c.status << " " << c.error;
        EXPECT_EQ(Runner::outcomeForExit(c.status, c.error, true), c.pkexec) << c.status << " " << c.error;
    }
    // Without elevation 126 is the shell's own failure, not a dismissed prompt.
    EXPECT_EQ(Runner::outcomeForExit(126, "", false), Outcome::failed("The administrator step failed (exit 126)."));
}

// The real helper, unelevated, over roots in a temporary folder.
class PrivilegedRemovalHelperTest : public ::testing::Test {
protected:
    // Comes first because the roots and the options below are built from it in this order.
    TempDir dir;
    std::string rootA = dir.makeDir("roots/a").string();
    // The blank and the quote check that a root passed as an argument reaches the helper
    // unchanged.
    std::string rootB = dir.makeDir("roots/b b'quote").string();
    PrivilegedToolOptions options = test::helperOptions({ rootA, rootB });

    // Each call writes the same work/paths.txt, so only the latest list is valid. A failed write
    // is reported with EXPECT, because ASSERT returns from the function without a value and cannot
    // be used where one is returned.
    std::string writeList(const std::vector<std::string>& paths)
    {
        std::string folder = dir.makeDir("work").string();
        EXPECT_FALSE(PrivilegedRemoval::writeListFile(folder, PrivilegedRemoval::listBody(paths)));
        return folder + "/paths.txt";
    }

    // Goes through the runner, so the helper's exit status has already been turned into an
    // outcome; rawExitStatus gives the bare number.
    Outcome run(const std::string& list, const std::string& digest)
    {
        return Runner::runThroughTool(
            list, digest, false, 30, [] { return false; }, options);
    }

    // Runs the helper over `permitted` then `refused` and checks that it says
    // "ok" for each of the first and "skip" for each of the second, in that
    // order, and that the first are gone.
    void expectOkThenSkipped(const std::vector<std::string>& permitted, const std::vector<std::string>& refused)
    {
        std::vector<std::string> list = permitted;
        list.insert(list.end(), refused.begin(), refused.end());
        Outcome outcome = run(writeList(list), PrivilegedRemoval::digest(PrivilegedRemoval::listBody(list)));
        // An ASSERT here leaves only this method and not the test that called it, so the checks
        // that follow the call still run.
        ASSERT_EQ(outcome.kind, Outcome::Kind::finished) << outcome.text;
        std::string expected;
        for (const std::string& path : permitted)
            expected += "ok\t" + path + "\n";
        for (const std::string& path : refused)
            expected += "skip\t" + path + "\n";
        // The whole output is compared, so an extra line, a missing one or a different order fails
        // the test.
        EXPECT_EQ(outcome.text, expected);
        for (const std::string& path : permitted)
            EXPECT_FALSE(isPresent(path)) << path;
    }

    // Starts the helper without the runner, because the runner turns 71 and 72 into texts and
    // would hide which of them was returned.
    int rawExitStatus(const std::string& list, const std::string& digest)
    {
        LaunchResult launched = launchProcess(test::testHelper(), { list, digest, rootA, rootB });
        EXPECT_TRUE(launched.process);
        EXPECT_TRUE(launched.process->waitForExit(std::chrono::seconds(30)));
        return launched.process->exitStatus();
    }
};

TEST_F(PrivilegedRemovalHelperTest, RemovesPermittedPathsAndSkipsTheRest)
{
    // Names that would go wrong if they passed through a shell or were read as options: "star*"
    // could match other files, "-rf" looks like a flag, and the blanks at both ends of the last
    // name could be trimmed.
    const std::vector<std::string> names
        = { "folder", "a b", "it's", "back\\slash", "star*", "tab\tname", "-rf", "...", " lead and trail " };
    std::vector<std::string> permitted;
    for (const std::string& name : names) {
        dir.writeFile("roots/a/" + name + "/inner/file", "x");
        permitted.push_back(rootA + "/" + name);
    }
    dir.writeFile("roots/b b'quote/plain", "x");
    permitted.push_back(rootB + "/plain");
    // A link in a root goes, what it points to stays.
    dir.writeFile("outside/keep", "x");
    fs::create_directory_symlink(dir.path() / "outside", rootA + "/link");
    permitted.push_back(rootA + "/link");
    // The helper answers "ok" for a path that is not there, since the wanted result is already
    // reached.
    permitted.push_back(rootA + "/never-existed");

    // The last path begins with the same characters as the first root, "roots/a", but is not
    // inside it. A comparison of the bare beginning, without the slash, would let it through.
    const std::vector<std::string> refused = {
        rootA + "/folder2/deeper",
        rootA + "/..",
        rootA + "/.",
        rootA,
        dir.str() + "/outside",
        dir.str() + "/roots/ab",
    };
    // Has to exist before the helper runs; otherwise the check that it is still there would say
    // nothing about the refusal.
    dir.writeFile("roots/a/folder2/deeper", "x");

    expectOkThenSkipped(permitted, refused);
    EXPECT_TRUE(isPresent(dir.path() / "outside/keep"));
    EXPECT_TRUE(isPresent(dir.path() / "roots/a/folder2/deeper"));
    EXPECT_TRUE(isPresent(rootA));
}

TEST_F(PrivilegedRemovalHelperTest, AFilePatternRemovesOnlyTheRegularFilesItMatches)
{
    // Replaces the options from the fixture, so the helper gets two file patterns next to one
    // plain root. It has to happen before the run, which reads `options`.
    options = test::helperOptions({ rootA, dir.str() + "/archives/*.deb", dir.str() + "/dnf/*/packages/*.rpm" });
    const std::vector<std::string> permitted = { dir.writeFile("archives/jq_1.6_amd64.deb", "x").string(),
        dir.writeFile("dnf/fedora/packages/jq.rpm", "x").string() };
    // The name matches the pattern, but it belongs to a folder. Under a pattern only regular files
    // go, unlike in a plain root, where folders and links are removed as well.
    dir.writeFile("archives/dir.deb/inner", "x");
    dir.writeFile("outside/keep.deb", "x");
    fs::create_symlink(dir.path() / "outside/keep.deb", dir.path() / "archives/link.deb");
    const std::vector<std::string> refused = {
        dir.writeFile("archives/lock", "x").string(),
        dir.str() + "/archives/dir.deb",
        dir.str() + "/archives/link.deb",
        dir.writeFile("archives/.hidden.deb", "x").string(),
        dir.writeFile("archives/sub/x.deb", "x").string(),
        dir.writeFile("dnf/a/b/packages/x.rpm", "x").string(),
        dir.str() + "/archives",
    };

    expectOkThenSkipped(permitted, refused);
    // A "skip" line only says what the helper claims, so the disk is checked for every refused
    // path too.
    for (const std::string& path : refused)
        EXPECT_TRUE(isPresent(path)) << path;
    EXPECT_TRUE(isPresent(dir.path() / "outside/keep.deb"));
}

TEST_F(PrivilegedRemovalHelperTest, ListChangedAfterTheDigestRemovesNothing)
{
    std::string victim = dir.writeFile("roots/a/victim", "x").string();
    std::string list = writeList({ victim });
    std::string digest = PrivilegedRemoval::digest(PrivilegedRemoval::listBody({ victim }));
    // The list now has one more path while the digest still belongs to the first version. The
    // original file is named in both, so its survival shows that a mismatch stops the whole run
    // and not just the added path.
    dir.writeFile("work/paths.txt", victim + "\n" + rootA + "/other\n");

    // Status 72 is what the runner turns into the text about a changed list, so both are checked
    // on the same list and digest.
    EXPECT_EQ(rawExitStatus(list, digest), 72);
    EXPECT_EQ(run(list, digest), Outcome::failed(listChanged));
    // A missing digest counts as a changed list.
    EXPECT_EQ(rawExitStatus(list, ""), 72);
    // A list truncated to nothing is caught too.
    dir.writeFile("work/paths.txt", "");
    // An empty list would otherwise look like a run with nothing to do and end normally; the
    // digest makes it an error.
    EXPECT_EQ(rawExitStatus(list, digest), 72);
    EXPECT_TRUE(isPresent(victim));
}

TEST_F(PrivilegedRemovalHelperTest, TheHelperCarriesItsMarkAndTakesOnlyItsOwnArguments)
{
    // The mark names the protocol and every root, in order.
    std::string expected = "vexo-cleaner remove-system-items, protocol 2, roots:";
    for (const std::string& root : PrivilegedRemoval::permittedRoots)
        expected += " " + root;
    // The mark is built here from the current roots, so a root that is added or moved has to
    // appear in the mark as well, or this fails.
    EXPECT_EQ(PrivilegedRemoval::helperMark, expected);
    EXPECT_FALSE(PrivilegedRemoval::helperFileDigest(test::testHelper()).empty());
    // A file without the mark gives an empty digest, which tells the caller that it is not the
    // helper.
    EXPECT_EQ(PrivilegedRemoval::helperFileDigest(dir.writeFile("other", "#!/bin/sh\n").string()), "");

    LaunchResult launched = launchProcess(test::testHelper(), { "--version" });
    ASSERT_TRUE(launched.process);
    ASSERT_TRUE(launched.process->waitForExit(std::chrono::seconds(30)));
    // The mark the helper prints must equal the one compiled into this program, which shows that
    // both were built with the same protocol and roots.
    EXPECT_EQ(launched.process->collectOutput(std::chrono::seconds(1)).standardOutput, expected + "\n");
}

TEST_F(PrivilegedRemovalHelperTest, UnreadableListExits71)
{
    std::string missing = dir.str() + "/work/missing.txt";
    // The digest passed is that of an empty list, so this also shows that a missing file is not
    // treated as an empty one. It gives 71, while a list that can be read but does not match gives
    // 72.
    EXPECT_EQ(rawExitStatus(missing, PrivilegedRemoval::digest("")), 71);
    Outcome outcome = run(missing, PrivilegedRemoval::digest(""));
    EXPECT_EQ(outcome.kind, Outcome::Kind::failed);
    // The outcome's text has to name the file that could not be read.
    EXPECT_NE(outcome.text.find("missing.txt"), std::string::npos) << outcome.text;
}

TEST_F(PrivilegedRemovalHelperTest, ReportsFailWhenSomethingStays)
{
    if (test::runningAsRoot())
        GTEST_SKIP() << "root removes from a read-only folder";
    std::string locked = dir.writeFile("roots/a/locked/file", "x").parent_path().string();
    // Read and execute permission still lets the helper look into the folder, but without write
    // permission it cannot unlink the file inside.
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    std::string body = PrivilegedRemoval::listBody({ locked });
    // The run counts as finished although an item stayed, because failures of single items are
    // told by status lines and not by the exit status. The "why" line with the reason comes
    // directly before the "fail" line it explains.
    EXPECT_EQ(run(writeList({ locked }), PrivilegedRemoval::digest(body)),
        Outcome::finished(
            "why\tNot permitted to remove this. It may need administrator rights.\nfail\t" + locked + "\n"));
    EXPECT_TRUE(isPresent(locked + "/file"));
}

} // namespace
} // namespace vexo
