/*
 * Checks how EngineGuard decides whether a path may be removed. Tables first pin down the text
 * steps that decisions build on: normalising, expanding the system links and testing whether a
 * path lies inside a folder. Later tests put folders and links on disk and ask decide or examine
 * about a candidate within a root, expecting either no reason, which means allowed, or one exact
 * refusal text. The last test feeds random paths to the guard and checks general rules on each one
 * it allows.
 */
#include "core/engine/guard/EngineGuard.h"
#include "core/engine/guard/PathText.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <unistd.h>
#include <unordered_set>
#include <vector>

namespace vexo {
namespace {

namespace fs = std::filesystem;

const std::string protectedText = "This location is protected and the engine will not remove it.";
const std::string whitelistedText = "Listed in your protected paths.";
const std::string symbolicLinkText = "Symbolic link; following it could delete something else.";
const std::string linkedAncestorText
    = "Its folder is a link to another location, so removing it could delete something elsewhere.";

// Folds case for comparisons only. The cast to unsigned char is needed because tolower is
// undefined for negative values, which a plain char can hold for bytes above 127.
std::string lower(std::string text)
{
    for (auto& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

TEST(EngineGuardTest, ReasonTextsAreTheUsersTexts)
{
    using Reason = EngineGuard::Reason;
    EXPECT_EQ(Reason::outsideTarget("/private/tmp").text(), "Outside the location being cleaned (/private/tmp).");
    EXPECT_EQ(Reason::protectedPath().text(), protectedText);
    EXPECT_EQ(Reason::whitelisted().text(), whitelistedText);
    EXPECT_EQ(Reason::symbolicLink().text(), symbolicLinkText);
    EXPECT_EQ(Reason::linkedAncestor().text(), linkedAncestorText);
    EXPECT_EQ(Reason::doesNotExist().text(), "No longer exists.");

    EXPECT_EQ(EngineGuard::Decision::allowed().reason(), std::nullopt);
    EXPECT_TRUE(EngineGuard::Decision::allowed().isAllowed());
    const auto refused = EngineGuard::Decision::refused(Reason::whitelisted());
    EXPECT_FALSE(refused.isAllowed());
    EXPECT_EQ(refused.reason(), whitelistedText);
    // The folder is part of the reason, so two refusals of the same kind but for different roots
    // are not equal.
    EXPECT_NE(Reason::outsideTarget("/a"), Reason::outsideTarget("/b"));
    EXPECT_EQ(Reason::outsideTarget("/a"), Reason::outsideTarget("/a"));
    // Three decisions go in, but the two whitelisted refusals are equal, so two remain. This holds
    // only while the hash agrees with equality; a field added to one must be added to the other.
    const std::unordered_set<EngineGuard::Decision> decisions
        = { EngineGuard::Decision::allowed(), refused, EngineGuard::Decision::refused(Reason::whitelisted()) };
    EXPECT_EQ(decisions.size(), 2u);
}

TEST(EngineGuardTest, NormaliseTable)
{
    // Normalising works on text alone and always gives an absolute path. For a/./../b/ the dot is
    // dropped, the dot-dot takes a away and the last slash goes, which leaves /b. A dot-dot at the
    // top has nothing to remove and stays at the root. Letter case, a tilde and /tmp are left as
    // they are, and names such as ... or ..b are ordinary.
    const std::vector<std::pair<std::string, std::string>> cases = {
        { "", "/" },
        { "/", "/" },
        { "///", "/" },
        { ".", "/" },
        { "..", "/" },
        { "Documents", "/Documents" },
        { "a/./../b/", "/b" },
        { "/a/b/", "/a/b" },
        { "/a/b///", "/a/b" },
        { "/a//b", "/a/b" },
        { "/a/./b/.", "/a/b" },
        { "/a/../b", "/b" },
        { "/../../a", "/a" },
        { "/a/b/../../..", "/" },
        { "/a/.../b", "/a/.../b" },
        { "/a/..b/.c", "/a/..b/.c" },
        { "/Users/Me/Library", "/Users/Me/Library" },
        { "/tmp/x", "/tmp/x" },
        { "~/x", "/~/x" },
    };
    for (const auto& [input, expected] : cases)
        EXPECT_EQ(EngineGuard::normalise(input), expected) << "input: '" << input << "'";
}

// One test for "is this that folder or inside it" serves the guard and the
// application rules: a name that only begins like the folder is outside it.
TEST(EngineGuardTest, SameOrInsideTable)
{
    struct Case {
        const char* path;
        const char* folder;
        bool isInside;
    };
    // The match has to end at a component boundary, so /a/bc is not inside /a/b although the text
    // begins with it. The root needs care, as adding a slash to it would give two. Letter case
    // counts here, so callers that ignore case must fold both sides first.
    for (const Case& c : {
             Case { "/a/b", "/a/b", true },
             Case { "/a/b/c", "/a/b", true },
             Case { "/a/bc", "/a/b", false },
             Case { "/a", "/a/b", false },
             Case { "/a/b/c", "/a/b/", true },
             Case { "/x", "/", true },
             Case { "/", "/", true },
             Case { "/home/me/Downloads", "/home/me/downloads", false },
         })
        EXPECT_EQ(pathtext::isSameOrInside(c.path, c.folder), c.isInside) << c.path << " in " << c.folder;
}

TEST(EngineGuardTest, ExpandingSystemLinksTable)
{
    // Only a whole first component of /var, /tmp or /etc is rewritten, in exactly that letter
    // case. So /variable, /VAR/x and /usr/var stay as they are, and so does a path already under
    // /private, which makes a second expansion harmless.
    const std::vector<std::pair<std::string, std::string>> cases = {
        { "/var", "/private/var" },
        { "/var/tmp/x", "/private/var/tmp/x" },
        { "/tmp", "/private/tmp" },
        { "/tmp/a/b", "/private/tmp/a/b" },
        { "/etc", "/private/etc" },
        { "/etc/hosts", "/private/etc/hosts" },
        { "/variable", "/variable" },
        { "/tmpfiles/x", "/tmpfiles/x" },
        { "/VAR/x", "/VAR/x" },
        { "/Tmp", "/Tmp" },
        { "/private/var/x", "/private/var/x" },
        { "/usr/var", "/usr/var" },
        { "var/x", "var/x" },
        { "/", "/" },
    };
    for (const auto& [input, expected] : cases)
        EXPECT_EQ(EngineGuard::expandingSystemLinks(input), expected) << "input: '" << input << "'";
}

TEST(EngineGuardTest, LiteralLocations)
{
    test::TempDir dir;
    dir.makeDir("real/inner");
    fs::create_directory_symlink(dir.path() / "real", dir.path() / "link");

    // A location is literal when no part of it is a link. Parts that do not exist count as literal
    // too, so a missing folder does not fail this test, while a link fails it both as the last
    // part and on the way.
    EXPECT_TRUE(EngineGuard::isLiteralLocation(dir.str() + "/real/inner"));
    EXPECT_TRUE(EngineGuard::isLiteralLocation(dir.str() + "/real/inner/"));
    EXPECT_TRUE(EngineGuard::isLiteralLocation(dir.str() + "/real/./inner/../inner"));
    EXPECT_TRUE(EngineGuard::isLiteralLocation(dir.str() + "/missing/folder"));
    EXPECT_FALSE(EngineGuard::isLiteralLocation(dir.str() + "/link"));
    EXPECT_FALSE(EngineGuard::isLiteralLocation(dir.str() + "/link/inner"));
    // On this system /tmp and /etc are real folders, not links into /private.
    EXPECT_TRUE(EngineGuard::isLiteralLocation("/etc"));
    EXPECT_TRUE(EngineGuard::isLiteralLocation("/private/tmp"));
}

TEST(EngineGuardTest, ProtectedPathsForAHome)
{
    // The home does not exist, so the guard has no link to resolve and keeps the path as given.
    // That makes the expected paths the same on every machine.
    const EngineGuard guard("/nonexistent-vexo-home/me");
    EXPECT_EQ(guard.home, "/nonexistent-vexo-home/me");
    EXPECT_EQ(EngineGuard::protectedAbsolutePaths().size(), EngineGuard::sharedProtectedAbsoluteCount + 17);
    EXPECT_EQ(EngineGuard::protectedHomePaths().size(), EngineGuard::sharedProtectedHomeCount + 10);
    // Entries are checked by index to fix the order as well as the content. An entry inserted
    // ahead of one of these positions shifts the list and fails here.
    EXPECT_EQ(EngineGuard::protectedAbsolutePaths()[18], "/.fseventsd");
    EXPECT_EQ(EngineGuard::protectedAbsolutePaths()[19], "/boot");
    EXPECT_EQ(EngineGuard::protectedHomePaths()[27], "Library/Weather");
    EXPECT_EQ(EngineGuard::protectedHomePaths()[28], ".ssh");

    // The set holds paths in their expanded form, which is why /private/etc is found and /etc is
    // not. Library/Caches is absent because it must remain cleanable.
    const auto paths = guard.protectedPaths();
    EXPECT_EQ(paths.size(), 74u);
    for (const char* expected : { "/", "/private/etc", "/private/var", "/Users", "/home", "/snap", "/private/tmp",
             "/private/var/tmp", "/private/tmp/lost+found", "/nonexistent-vexo-home/me",
             "/nonexistent-vexo-home/me/Library/Logs/VexoCleaner", "/nonexistent-vexo-home/me/Library/Weather",
             "/nonexistent-vexo-home/me/.local/share", "/nonexistent-vexo-home/me/.cache",
             "/nonexistent-vexo-home/me/Videos", "/nonexistent-vexo-home/me/Templates",
             "/nonexistent-vexo-home/me/.local/share/VexoCleaner",
             "/nonexistent-vexo-home/me/.local/state/VexoCleaner/logs" })
        EXPECT_TRUE(paths.contains(expected)) << expected;
    EXPECT_FALSE(paths.contains("/etc"));
    EXPECT_FALSE(paths.contains("/nonexistent-vexo-home/me/Library/Caches"));
}

TEST(EngineGuardTest, HomeReachedThroughALinkIsJudgedByItsRealPath)
{
    test::TempDir dir;
    const auto realHome = dir.makeDir("real-home");
    dir.makeDir("real-home/Library/Caches");
    fs::create_directory_symlink(realHome, dir.path() / "home-link");

    // The home is given through a link and with a trailing slash, and the guard stores neither.
    // Judging the real path then finds the protected entries, which would be missed if they were
    // kept under the link's name.
    const EngineGuard guard(dir.str() + "/home-link/");
    EXPECT_EQ(guard.home, realHome.string());
    EXPECT_EQ(guard.decide(realHome.string() + "/Library", dir.str()).reason(), protectedText);
    EXPECT_EQ(guard.decide(realHome.string(), dir.str()).reason(), protectedText);
    EXPECT_TRUE(guard.decide(realHome.string() + "/Library/Caches", realHome.string() + "/Library/Caches").isAllowed());

    // Removal acts inside the folder the link test resolved, never the one as typed.
    const std::string caches = realHome.string() + "/Library/Caches";
    // The item is not on disk, and it is still allowed. The folder returned is its parent, with
    // the dot and the trailing slash gone.
    const EngineGuard::Examination allowed = guard.examine(caches + "/./item/", caches);
    EXPECT_TRUE(allowed.decision.isAllowed());
    EXPECT_EQ(allowed.realFolder, caches);
    // A candidate spelled through the linked home is refused for the link on its way, not as
    // outside the root. A refusal also leaves the folder empty, so a caller must look at the
    // decision before using it.
    const EngineGuard::Examination refused = guard.examine(dir.str() + "/home-link/Library/Caches/item", caches);
    EXPECT_EQ(refused.decision.reason(), linkedAncestorText);
    EXPECT_EQ(refused.realFolder, "");
}

TEST(EngineGuardTest, ProtectedPathsListedUnderALinkedHomeStillProtect)
{
    test::TempDir dir;
    const auto realHome = dir.makeDir("real-home");
    dir.makeDir("real-home/Library/Caches/com.example/keep");
    dir.makeDir("real-home/Library/Caches/com.other");
    fs::create_directory_symlink(realHome, dir.path() / "home-link");
    const std::string linkHome = dir.str() + "/home-link";

    ProtectedPathList list;
    // Parsing replaces the tilde with the home as given, so the entry still runs through the link.
    // The guard has to relate it to the real home, or candidates under the real path would never
    // match it.
    list.paths = ProtectedPathList::parse("~/Library/Caches/com.example/keep\n", linkHome);
    ASSERT_EQ(list.paths, std::vector<std::string> { linkHome + "/Library/Caches/com.example/keep" });

    const EngineGuard guard(linkHome, list);
    const std::string caches = realHome.string() + "/Library/Caches";
    EXPECT_EQ(guard.decide(caches + "/com.example/keep", caches).reason(), whitelistedText);
    // Removing com.example would take the listed keep folder with it, so a folder that holds a
    // listed path is refused like the path itself.
    EXPECT_EQ(guard.decide(caches + "/com.example", caches).reason(), whitelistedText);
    EXPECT_TRUE(guard.decide(caches + "/com.other", caches).isAllowed());
}

TEST(EngineGuardTest, AProtectedPathWrittenThroughALinkProtectsWhereItLeads)
{
    // Steam's layout: ~/.steam/steam links to ~/.local/share/Steam.
    test::TempDir dir;
    const std::string home = dir.str() + "/home";
    const std::string steam = home + "/.local/share/Steam";
    dir.makeDir("home/.local/share/Steam/logs");
    dir.writeFile("home/.local/share/Steam/logs/content_log.txt", "x");
    dir.makeDir("home/.local/share/Steam/appcache");
    dir.makeDir("home/.steam");
    // Entries written through this link must also protect the folder it leads to. For
    // .steam/steam/logs that is .local/share/Steam/logs.
    fs::create_directory_symlink(steam, home + "/.steam/steam");
    // A link that leads nowhere, and an entry below a link that is not there yet.
    fs::create_directory_symlink(home + "/gone", home + "/dangling");

    ProtectedPathList list;
    // The second entry ends in folders that do not exist. The link before them is still followed
    // and the rest added, which gives .local/share/Steam/shadercache/later; that is why
    // shadercache is refused below while appcache is not.
    list.paths
        = ProtectedPathList::parse("~/.steam/steam/logs\n~/.steam/steam/shadercache/later\n~/dangling/keep\n", home);
    const std::vector<std::string> written = list.paths;
    const EngineGuard guard(home, list);
    // The list shows what the user wrote.
    EXPECT_EQ(guard.whitelist().paths, written);

    // Without a reason the candidate is expected to be allowed; otherwise the text must match
    // exactly.
    struct Row {
        std::string candidate;
        std::string within;
        std::optional<std::string> reason;
    };
    const Row rows[] = {
        { steam + "/logs/content_log.txt", steam + "/logs", whitelistedText },
        { steam + "/logs", steam, whitelistedText },
        // Holding a protected path is refused too.
        { steam, home + "/.local/share", whitelistedText },
        { steam + "/shadercache", steam, whitelistedText },
        { steam + "/appcache", steam, std::nullopt },
        // The literal form still protects.
        { home + "/dangling", home, symbolicLinkText },
    };
    // For the dangling row the candidate is itself a link, and that is the reason reported.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.candidate);
        EXPECT_EQ(guard.decide(row.candidate, row.within).reason(), row.reason);
    }
}

TEST(EngineGuardTest, TheProgramsOwnFoldersAreProtectedWhereverTheyAre)
{
    // $XDG_DATA_HOME and $XDG_STATE_HOME inside the cache folder, and a
    // configuration folder reached through a link.
    test::TempDir dir;
    const std::string home = dir.str() + "/home";
    const std::string cache = home + "/.cache";
    dir.writeFile("home/.cache/VexoCleaner/history.json", "[]");
    dir.writeFile("home/.cache/state/VexoCleaner/logs/cleanup.log", "log");
    dir.writeFile("home/.cache/elsewhere/VexoCleaner/VexoCleaner.json", "{}");
    dir.makeDir("home/.cache/other");
    fs::create_directory_symlink(cache + "/elsewhere", home + "/config-link");

    EngineGuard guard(home);
    // The third folder is reached through config-link and really lies in elsewhere inside the
    // cache, so the rows expect elsewhere to be protected. The call changes this guard in place
    // and has to come before the decisions that rely on it.
    guard.protectingOwnFolders({ cache + "/VexoCleaner", cache + "/state/VexoCleaner/logs",
        home + "/config-link/VexoCleaner", "relative/ignored" });
    struct Row {
        std::string candidate;
        std::string within;
        bool isAllowed;
    };
    // Files inside these folders are refused as well. That is stricter than for the built-in
    // protected paths, where an item within a protected folder can be allowed. The state folder is
    // refused because it holds the logs folder.
    const Row rows[] = {
        { cache + "/VexoCleaner", cache, false },
        { cache + "/VexoCleaner/history.json", cache + "/VexoCleaner", false },
        { cache + "/vexocleaner", cache, false }, // letter case ignored
        { cache + "/state", cache, false },
        { cache + "/state/VexoCleaner/logs/cleanup.log", cache + "/state", false },
        { cache + "/elsewhere", cache, false },
        { cache + "/elsewhere/VexoCleaner/VexoCleaner.json", cache + "/elsewhere", false },
        { cache + "/other", cache, true },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.candidate);
        EXPECT_EQ(guard.decide(row.candidate, row.within).reason(),
            row.isAllowed ? std::nullopt : std::optional<std::string>(protectedText));
    }
    // Copies keep the folders.
    const EngineGuard copy = guard;
    EXPECT_FALSE(copy.decide(cache + "/VexoCleaner", cache).isAllowed());
}

TEST(EngineGuardTest, ALongListDecidesAsAShortOneAndCopiesShareIt)
{
    test::TempDir dir;
    const auto realHome = dir.makeDir("real-home");
    const std::string caches = realHome.string() + "/Library/Caches";
    for (const char* name : { "Keep", "keep-not", "holder", "free", "Free" })
        dir.makeDir("real-home/Library/Caches/" + std::string(name));
    fs::create_directory_symlink(realHome, dir.path() / "home-link");
    const std::string linkHome = dir.str() + "/home-link";

    // Thousands of entries that match nothing, many of them under the home
    // as given (each also stands for its real-home form), around a few that do.
    std::string text;
    // The generated names begin like the listed holder folder without being inside it. In byte
    // order a hyphen comes before a slash, so a sorted lookup starting at holder meets all of
    // these before it reaches holder/deep/inside.
    for (int line = 0; line < 20000; ++line) {
        text += "/srv/nowhere/project-" + std::to_string(line) + "\n";
        text += "~/Library/Caches/holder-not-" + std::to_string(line) + "\n";
    }
    text += "~/library/caches/KEEP\n~/Library/Caches/holder/deep/inside\n/tmp/Scratch\n";
    ProtectedPathList list;
    list.paths = ProtectedPathList::parse(text, linkHome);
    const EngineGuard guard(linkHome, list);

    const struct {
        std::string candidate;
        std::string root;
        bool isListed;
    } cases[] = {
        { caches + "/Keep", caches, true }, // letter case ignored
        { caches + "/Keep/inside/more", caches + "/Keep", true },
        { caches + "/keep-not", caches, false }, // a longer name is not inside
        { caches + "/holder", caches, true }, // holds a listed path
        { caches + "/free", caches, false },
        { caches + "/Free", caches, false },
        { "/private/tmp/scratch/x", "/private/tmp", true }, // across the system links
    };
    // Only the listed reason is compared, so a row marked false says that the list did not cause a
    // refusal and nothing more.
    for (const auto& one : cases)
        EXPECT_EQ(guard.decide(one.candidate, one.root).reason() == whitelistedText, one.isListed) << one.candidate;

    const EngineGuard copy = guard;
    // The addresses are equal, so a copied guard refers to the same list and does not duplicate
    // its tens of thousands of entries.
    EXPECT_EQ(&copy.whitelist(), &guard.whitelist());
    // Each entry under the linked home is joined by its real-home form: 20000 from the loop, plus
    // KEEP and holder/deep/inside, makes 20002. The /srv entries and /tmp/Scratch get no second
    // form.
    EXPECT_EQ(guard.whitelist().paths.size(), list.paths.size() + 20002);
}

// One row of the table below. The name appears only in the failure message, and an empty reason
// means that removal is allowed.
struct GuardCase {
    std::string name;
    std::string candidate;
    std::string root;
    std::optional<std::string> reason;
};

TEST(EngineGuardTest, DecisionsOnAFixtureHome)
{
    test::TempDir dir;
    const std::string home = dir.str() + "/home";
    const std::string caches = home + "/Library/Caches";
    const std::string logs = home + "/Library/Logs";
    dir.makeDir("home/Library/Caches/com.example/keep/inner");
    dir.makeDir("home/Library/Caches/com.other");
    dir.makeDir("home/Library/CachesOld");
    dir.makeDir("home/Library/Logs/VexoCleaner");
    dir.makeDir("home/Library/Logs/DiagnosticReports");
    dir.makeDir("home/.local/share/Trash/files");
    dir.makeDir("elsewhere");
    dir.writeFile("elsewhere/file", "x");
    dir.writeFile("home/Library/Caches/file.bin", "x");
    // Three kinds of link are needed: to a folder inside the root, to a file, and to a folder
    // elsewhere. All are refused as candidates, so where a link points makes no difference.
    fs::create_directory_symlink(caches + "/com.other", caches + "/link-inside");
    fs::create_symlink(caches + "/file.bin", caches + "/file-link");
    fs::create_directory_symlink(dir.path() / "elsewhere", caches + "/linked-folder");

    ProtectedPathList list;
    // The list is filled directly and not parsed, so the path must be written in full; no tilde is
    // expanded here.
    list.paths = { caches + "/com.example/keep" };
    const EngineGuard guard(home, list);
    // The root is named in its link-expanded form, so a fixture under /tmp shows as /private/tmp.
    const std::string outsideCaches
        = "Outside the location being cleaned (" + EngineGuard::expandingSystemLinks(caches) + ").";

    // Protection covers a path and the folders that hold it, not what lies inside: Library/Logs is
    // refused but DiagnosticReports within it is allowed. A path on the user's list covers its
    // contents too. The row with linked-folder/../file.bin shows why links are tested on the path
    // as written: normalised it would be a plain file in the root, while the file system would
    // follow the link before going up.
    const std::vector<GuardCase> cases = {
        { "root equal to candidate", caches + "/com.other", caches + "/com.other", std::nullopt },
        { "root equal to candidate, holding a user-listed path", caches, caches, whitelistedText },
        { "logs folder within itself holds the program's logs", logs, logs, protectedText },
        { "the program's logs folder", logs + "/VexoCleaner", logs, protectedText },
        { "inside the program's logs folder", logs + "/VexoCleaner/run.log", logs, std::nullopt },
        { "another logs folder", logs + "/DiagnosticReports", logs, std::nullopt },
        { "root with a trailing slash", caches + "/com.other", caches + "/", std::nullopt },
        { "candidate with a trailing slash", caches + "/com.other/", caches, std::nullopt },
        { "sibling that begins like the root", home + "/Library/CachesOld", caches, outsideCaches },
        { "parent of the root", home + "/Library", caches, outsideCaches },
        { "dot-dot out of the root", caches + "/../CachesOld", caches, outsideCaches },
        { "candidate spelled in lower case", home + "/library/caches/com.other", caches, std::nullopt },
        { "root spelled in upper case", caches + "/com.other", home + "/LIBRARY/CACHES", std::nullopt },
        { "protected folder in another case", home + "/library/logs", home + "/Library", protectedText },
        { "symbolic link pointing inside the root", caches + "/link-inside", caches, symbolicLinkText },
        { "symbolic link with a trailing slash", caches + "/link-inside/", caches, symbolicLinkText },
        { "symbolic link to a file", caches + "/file-link", caches, symbolicLinkText },
        { "symbolic link to a folder elsewhere", caches + "/linked-folder", caches, symbolicLinkText },
        { "item in a linked folder", caches + "/linked-folder/file", caches, linkedAncestorText },
        { "item behind a link and dot-dot", caches + "/linked-folder/../file.bin", caches, linkedAncestorText },
        { "parent that does not exist", caches + "/missing/x", caches, std::nullopt },
        { "user-listed path", caches + "/com.example/keep", caches, whitelistedText },
        { "inside a user-listed path", caches + "/com.example/keep/inner", caches, whitelistedText },
        { "user-listed path in upper case", caches + "/COM.EXAMPLE/KEEP", caches, whitelistedText },
        { "parent of a user-listed path", caches + "/com.example", caches, whitelistedText },
        { "sibling of a user-listed path's parent", caches + "/com.other", caches, std::nullopt },
        { "the home itself", home, dir.str(), protectedText },
        { "the home with a trailing slash", home + "/", home, protectedText },
        { "a folder above the home", dir.str(), "/", protectedText },
        { "/Users", "/Users", "/", protectedText },
        { "/home", "/home", "/", protectedText },
        { "/boot", "/boot", "/", protectedText },
        { "the file system root", "/", "/", protectedText },
        { "/etc in the root", "/etc", "/", protectedText },
        { "a folder of /var", "/var/cache", "/var", std::nullopt },
        { "ssh keys", home + "/.ssh", home, protectedText },
        { "local share", home + "/.local/share", home + "/.local", protectedText },
        { "the desktop Trash inside local share", home + "/.local/share/Trash", home + "/.local/share", std::nullopt },
        { "outside a /tmp root", "/srv/vexo-guard-test", "/tmp", "Outside the location being cleaned (/private/tmp)." },
        { "outside a /tmp root given with a trailing slash", "/var/x", "/tmp/",
            "Outside the location being cleaned (/private/tmp)." },
        { "a file in /private/tmp within /tmp", "/private/tmp/vexo-guard-test-file", "/tmp", std::nullopt },
    };
    for (const auto& item : cases) {
        const auto decision = guard.decide(item.candidate, item.root);
        EXPECT_EQ(decision.reason(), item.reason) << item.name << ": " << item.candidate << " within " << item.root;
    }
    // Without the user's list the same folder is allowed, so its refusal in the table came from
    // the listed path inside it and not from a built-in rule.
    EXPECT_TRUE(EngineGuard(home).decide(caches, caches).isAllowed());
    // Compares whole decisions and not just their texts, so the folder stored in the reason must
    // be the expanded one as well.
    EXPECT_EQ(guard.decide("/srv/vexo-guard-test", "/tmp"),
        EngineGuard::Decision::refused(EngineGuard::Reason::outsideTarget("/private/tmp")));
}

TEST(EngineGuardTest, ACandidateUnderTmpIsJudgedWithinTmp)
{
    char resolved[PATH_MAX];
    // The expectations below hold only where /tmp is a real folder. The buffer needs PATH_MAX
    // bytes because realpath writes into it without being told its size.
    if (::realpath("/tmp", resolved) == nullptr || std::string(resolved) != "/tmp")
        GTEST_SKIP() << "/tmp is not a real folder here";
    // In the temporary folder ($TMPDIR), which removes it whatever happens.
    const test::TempDir dir;
    // This call overwrites the buffer, so from here on it holds the real path of the temporary
    // folder, and the pattern below is built from that.
    if (::realpath(dir.str().c_str(), resolved) == nullptr || !std::string(resolved).starts_with("/tmp/"))
        GTEST_SKIP() << "the temporary folder " << dir.str() << " is not under /tmp";
    dir.writeFile("candidate");
    const std::string pattern = std::string(resolved) + "/candidate";

    const EngineGuard guard("/nonexistent-vexo-home");
    EXPECT_TRUE(guard.decide(pattern, "/tmp").isAllowed());
    // Candidate and root may be spelled with or without /private in any combination, because both
    // are expanded before they are compared.
    EXPECT_TRUE(guard.decide("/private" + pattern, "/tmp").isAllowed());
    EXPECT_TRUE(guard.decide(pattern, "/private/tmp").isAllowed());
    EXPECT_EQ(guard.decide(pattern, "/var/tmp").reason(), "Outside the location being cleaned (/private/var/tmp).");
}

// Random path texts built from the pieces that trip up path handling.
std::string randomPathText(std::mt19937& random)
{
    // The empty piece produces repeated slashes. Names that differ only in case exercise matching
    // that ignores case, and tmp, var and private can form the system links. For example, a
    // leading slash with the pieces a and .. joined by a double slash gives /a//.., which
    // normalises to the root.
    static const std::vector<std::string> pieces = { "", ".", "..", "a", "A", "b", "Library", "library", "Caches",
        "CACHES", "tmp", "var", "private", "x.y", "...", "~" };
    std::uniform_int_distribution<int> count(0, 7);
    std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
    // The generator is passed by reference, so each call carries on its sequence and gives a new
    // text; a copy would repeat the same one.
    std::bernoulli_distribution coin(0.5);
    std::string text = coin(random) ? "/" : "";
    const int components = count(random);
    for (int i = 0; i < components; ++i) {
        if (i > 0)
            text += coin(random) ? "/" : "//";
        text += pieces[pick(random)];
    }
    if (coin(random))
        text += coin(random) ? "/" : "//";
    return text;
}

TEST(EngineGuardTest, RandomPathTextsNormaliseCleanlyAndNeverEscapeTheirRoot)
{
    test::TempDir dir;
    dir.makeDir("base/Library/Caches/a");
    dir.makeDir("base/library/b");
    dir.makeDir("base/tmp/A");
    ProtectedPathList list;
    list.paths = { dir.str() + "/base/Library/Caches/a/b" };
    const EngineGuard guard(dir.str() + "/base", list);
    // Taken once before the loop, since the guard does not change during it.
    const auto protectedPaths = guard.protectedPaths();

    // The fixed seed gives the same sequence on each run, so a failing round can be repeated.
    std::mt19937 random(20240611);
    std::bernoulli_distribution coin(0.5);
    int allowed = 0;
    for (int round = 0; round < 2000; ++round) {
        const std::string text = randomPathText(random);
        const std::string normalised = EngineGuard::normalise(text);
        ASSERT_TRUE(normalised.starts_with("/")) << text;
        ASSERT_TRUE(normalised == "/" || !normalised.ends_with("/")) << text;
        ASSERT_EQ(normalised.find("//"), std::string::npos) << text;
        // The added slash lets one search find a dot part at the end as well: /a/. becomes /a/./
        // and matches.
        ASSERT_EQ((normalised + "/").find("/./"), std::string::npos) << text;
        ASSERT_EQ((normalised + "/").find("/../"), std::string::npos) << text;
        // Normalising twice must change nothing, because callers may pass in a path that has
        // already been through it.
        ASSERT_EQ(EngineGuard::normalise(normalised), normalised) << text;

        // Roots and candidates in the fixture, with candidates often built on
        // their root so that some are allowed.
        const std::string root = dir.str() + "/base/" + randomPathText(random);
        const std::string candidate
            = coin(random) ? root + "/" + randomPathText(random) : dir.str() + "/base/" + randomPathText(random);
        const auto decision = guard.decide(candidate, root);
        // A refusal needs no further check. The rules below say what must be true of an allowed
        // candidate, and the count at the end makes sure there were enough of them.
        if (!decision.isAllowed())
            continue;
        ++allowed;
        // Candidate and root go through the same steps of normalising, expanding and folding case,
        // because the guard treats spellings that differ only in these ways as the same place.
        const std::string lowerRoot = lower(EngineGuard::expandingSystemLinks(EngineGuard::normalise(root)));
        const std::string lowerCandidate = lower(EngineGuard::expandingSystemLinks(EngineGuard::normalise(candidate)));
        // The slash after the root keeps a sibling with a longer name from passing as inside. A
        // root of / already ends in one, so none is added.
        ASSERT_TRUE(lowerCandidate == lowerRoot || lowerCandidate.starts_with(lowerRoot == "/" ? "/" : lowerRoot + "/"))
            << candidate << " allowed within " << root;
        // An allowed candidate may lie inside a protected path, but it may neither be one nor hold
        // one, as removing it would take the protected path along.
        for (const auto& path : protectedPaths) {
            const std::string lowerPath = lower(path);
            ASSERT_FALSE(lowerPath == lowerCandidate || lowerPath.starts_with(lowerCandidate + "/"))
                << candidate << " holds the protected " << path;
        }
        ASSERT_FALSE(list.contains(EngineGuard::expandingSystemLinks(EngineGuard::normalise(candidate)))) << candidate;
        for (const auto& listed : list.paths)
            ASSERT_FALSE(lower(listed).starts_with(lowerCandidate + "/")) << candidate << " holds " << listed;
    }
    // If the guard refused nearly everything, the loop would pass without testing its rules. More
    // than 200 of the 2000 rounds must therefore end in an allowed candidate.
    EXPECT_GT(allowed, 200) << "too few allowed candidates to test anything";
}

} // namespace
} // namespace vexo
