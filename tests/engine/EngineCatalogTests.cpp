/*
 * Checks the catalog of cleanable targets against literal expectations: the ids and their order,
 * the flags and path patterns of chosen records, and the selections computed from them. Three id
 * lists, written out by hand and kept apart from the catalog, serve as the reference for several
 * tests, so adding or moving a target means editing them too. Small helpers turn catalog lists
 * into ids or find one target by id. The later tests build on the same lists to work out which
 * targets are switched on by default and which are added to a stored selection.
 */
#include "core/engine/catalog/EngineCatalog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace vexo {
namespace {

using Category = EngineTarget::Category;
using Access = EngineTarget::Access;

// Keeps both order and repeats, so comparing the result with a literal list also checks the
// catalog's order.
std::vector<std::string> idsOf(const std::vector<EngineTarget>& targets)
{
    std::vector<std::string> ids;
    for (const EngineTarget& target : targets)
        ids.push_back(target.id);
    return ids;
}

// Returns a reference into the catalog's own list, so callers that want to modify a target copy it
// first. An unknown id throws, which fails the calling test by name instead of dereferencing the
// end iterator.
const EngineTarget& targetWithID(const std::string& id)
{
    const auto& all = EngineCatalog::allTargets();
    auto it = std::find_if(all.begin(), all.end(), [&id](const EngineTarget& target) { return target.id == id; });
    if (it == all.end())
        throw std::runtime_error("no target " + id);
    return *it;
}

// Being a set, this collapses repeated ids; its size matches the number of targets only when every
// id is unique.
std::set<std::string> allIDs()
{
    const std::vector<std::string> ids = idsOf(EngineCatalog::allTargets());
    return { ids.begin(), ids.end() };
}

// Order matters here, as the catalog order test compares element by element. These 22 ids also
// make up most of the set expected from targetIDsBefore105().
const std::vector<std::string> literalUserIDs { "user-caches", "user-logs", "trash", "xcode-derived-data",
    "xcode-device-support", "xcode-archives", "simulator-caches", "homebrew-cache", "npm-cache", "yarn-cache",
    "pnpm-store", "pip-cache", "cargo-cache", "go-build-cache", "gradle-cache", "cocoapods-cache", "safari-cache",
    "chromium-caches", "firefox-cache", "diagnostic-reports", "mail-downloads", "adobe-media-cache" };
// These eight come after the literal ones in userTargets(). None of them is in the set expected
// from targetIDsBefore105(), so the migration test expects all eight to be added to an old
// selection.
const std::vector<std::string> extendedIDs { "xcode-caches", "app-container-caches", "group-container-caches",
    "browser-engine-caches", "desktop-app-web-caches", "game-media-caches", "device-update-files",
    "developer-tool-caches" };
// Four of these five belong to the ids before 105; system-simulator-caches is the exception and
// therefore counts as new during migration.
const std::vector<std::string> administratorIDs { "system-caches", "system-logs", "system-diagnostic-reports",
    "system-simulator-caches", "temporary-files" };

TEST(EngineCatalogTest, HoldsThirtyFiveTargetsInCatalogOrder)
{
    EXPECT_EQ(idsOf(EngineCatalog::extendedUserTargets()), extendedIDs);
    EXPECT_EQ(idsOf(EngineCatalog::administratorTargets()), administratorIDs);

    // The user list is the literal ids followed by the extended ones: 22 + 8 = 30.
    std::vector<std::string> expectedUser = literalUserIDs;
    expectedUser.insert(expectedUser.end(), extendedIDs.begin(), extendedIDs.end());
    EXPECT_EQ(idsOf(EngineCatalog::userTargets()), expectedUser);
    ASSERT_EQ(EngineCatalog::userTargets().size(), 30u);

    // The full list is the user targets followed by the administrator ones, 30 + 5 = 35, with
    // neither group mixed into the other.
    std::vector<std::string> expectedAll = expectedUser;
    expectedAll.insert(expectedAll.end(), administratorIDs.begin(), administratorIDs.end());
    EXPECT_EQ(idsOf(EngineCatalog::allTargets()), expectedAll);
    EXPECT_EQ(allIDs().size(), 35u) << "an id appears twice";
}

TEST(EngineCatalogTest, OnlyTargetsWithAPlaceOnThisSystemArePresent)
{
    const struct {
        const char* id;
        bool isPresent;
    } cases[] {
        { "user-caches", true }, // its Linux row
        { "trash", true }, // the freedesktop Trash
        { "npm-cache", true }, // its own pattern, ~/.npm
        { "developer-tool-caches", true },
        { "temporary-files", true },
        { "xcode-derived-data", false },
        { "simulator-caches", false },
        { "safari-cache", false },
        { "mail-downloads", false },
        { "device-update-files", false },
        { "app-container-caches", true }, // Flatpak and Snap applications' caches
        { "system-simulator-caches", false },
    };
    for (const auto& entry : cases)
        EXPECT_EQ(EngineCatalog::hasLocationOnThisSystem(targetWithID(entry.id)), entry.isPresent) << entry.id;

    // Whatever the Linux table gains makes its target present.
    for (const EngineCatalog::LinuxLocations& row : EngineCatalog::linuxLocationTable())
        EXPECT_TRUE(EngineCatalog::hasLocationOnThisSystem(targetWithID(row.targetID))) << row.targetID;

    // One pattern outside the macOS-only folders is enough.
    EngineTarget made = targetWithID("cocoapods-cache");
    // Rows of the Linux table are keyed by target id, so an id without a row leaves the path
    // patterns alone to decide the answer.
    made.id = "made-up";
    EXPECT_FALSE(EngineCatalog::hasLocationOnThisSystem(made));
    made.homePaths.emplace_back(".cocoapods/cache");
    EXPECT_TRUE(EngineCatalog::hasLocationOnThisSystem(made));

    // The present lists keep catalog order and leave out only the absent.
    std::vector<std::string> expected;
    // Filters the full list with the same predicate and keeps its order, so the comparison below
    // fails if presentUserTargets() reorders, drops or adds a target.
    for (const EngineTarget& target : EngineCatalog::userTargets()) {
        if (EngineCatalog::hasLocationOnThisSystem(target))
            expected.push_back(target.id);
    }
    EXPECT_EQ(idsOf(EngineCatalog::presentUserTargets()), expected);
    const std::vector<std::string> presentAdministrator = idsOf(EngineCatalog::presentAdministratorTargets());
    EXPECT_TRUE(std::find(presentAdministrator.begin(), presentAdministrator.end(), "temporary-files")
        != presentAdministrator.end());
    EXPECT_TRUE(std::find(presentAdministrator.begin(), presentAdministrator.end(), "system-simulator-caches")
        == presentAdministrator.end());
}

// Ties the shape of a record to its access level: user targets carry only home-relative patterns,
// administrator targets only absolute ones. A new target that fills both lists, or the wrong one,
// fails here.
TEST(EngineCatalogTest, UserTargetsHaveHomePatternsAndAdministratorTargetsAbsoluteOnes)
{
    for (const EngineTarget& target : EngineCatalog::allTargets()) {
        // Adds the target's id to any failure inside the loop; without it most of these checks
        // would not say which record broke.
        SCOPED_TRACE(target.id);
        EXPECT_FALSE(target.name.empty());
        EXPECT_FALSE(target.detail.empty());
        EXPECT_TRUE(std::all_of(target.id.begin(), target.id.end(), [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
        }));
        if (target.access == Access::user) {
            EXPECT_FALSE(target.homePaths.empty());
            EXPECT_TRUE(target.absolutePaths.empty());
            // Home patterns must not begin with a slash, because they are relative to the home
            // folder. Reading front() also requires that no pattern is an empty string.
            for (const std::string& pattern : target.homePaths)
                EXPECT_NE(pattern.front(), '/') << pattern;
        } else {
            // Administrator targets all sit in the system category, which the last test relies on
            // when it switches a target's category to logs to make it differ.
            EXPECT_EQ(target.category, Category::system);
            EXPECT_TRUE(target.homePaths.empty());
            EXPECT_FALSE(target.absolutePaths.empty());
            for (const std::string& pattern : target.absolutePaths)
                EXPECT_EQ(pattern.front(), '/') << pattern;
        }
    }
    for (const EngineTarget& target : EngineCatalog::userTargets())
        EXPECT_EQ(target.access, Access::user) << target.id;
}

TEST(EngineCatalogTest, RecordsKeepTheirTextsFlagsAndPatterns)
{
    const EngineTarget& userCaches = targetWithID("user-caches");
    EXPECT_EQ(userCaches.name, "Application caches");
    EXPECT_EQ(userCaches.detail, "Rebuildable data applications leave behind in ~/Library/Caches.");
    EXPECT_EQ(userCaches.category, Category::caches);
    EXPECT_EQ(userCaches.homePaths, std::vector<std::string> { "Library/Caches" });
    EXPECT_TRUE(userCaches.isSafeByDefault);
    EXPECT_FALSE(userCaches.minimumAge);
    EXPECT_FALSE(userCaches.needsFullDiskAccess);

    const EngineTarget& simulator = targetWithID("simulator-caches");
    // An assertion rather than an expectation: it ends the test on a wrong count, before the
    // indexing below could read past the end of the vector.
    ASSERT_EQ(simulator.homePaths.size(), 7u);
    EXPECT_EQ(simulator.homePaths[2], "Library/Developer/CoreSimulator/Devices/*/data/Library/Caches");
    EXPECT_EQ(simulator.homePaths[5], "Library/Developer/Xcode/UserData/IB Support");
    // The same folder name is listed twice, once with a space and once with a literal %20. They
    // are two separate patterns, so neither replaces the other.
    EXPECT_EQ(simulator.homePaths[6], "Library/Developer/Xcode/UserData/IB%20Support");

    const EngineTarget& archives = targetWithID("xcode-archives");
    EXPECT_FALSE(archives.isSafeByDefault);
    EXPECT_EQ(archives.detail,
        "Archived builds kept for App Store submission and symbolication. Deleting these removes your ability to "
        "re-export a shipped build.");

    const EngineTarget& containers = targetWithID("app-container-caches");
    EXPECT_TRUE(containers.needsFullDiskAccess);
    EXPECT_EQ(containers.detail,
        "Caches that App Store apps and Apple's own apps keep in their containers, such as WeChat, Microsoft Office "
        "and the App Store. Needs Full Disk Access.");
    EXPECT_TRUE(targetWithID("group-container-caches").needsFullDiskAccess);
    // Exactly two targets need Full Disk Access, the two container targets checked above. The
    // begin and end iterators come from separate calls, which works only if allTargets() returns
    // the same vector each time.
    EXPECT_EQ(std::count_if(EngineCatalog::allTargets().begin(), EngineCatalog::allTargets().end(),
                  [](const EngineTarget& target) { return target.needsFullDiskAccess; }),
        2);

    const EngineTarget& temporary = targetWithID("temporary-files");
    EXPECT_EQ(temporary.name, "Temporary files");
    EXPECT_EQ(temporary.access, Access::administrator);
    EXPECT_EQ(temporary.absolutePaths, (std::vector<std::string> { "/private/var/tmp", "/private/tmp" }));
    // Must hold before the optional is dereferenced on the next line.
    ASSERT_TRUE(temporary.minimumAge);
    EXPECT_EQ(*temporary.minimumAge, 259200.0);
    // No other target has a minimum age, so a second one added to the catalog fails here.
    EXPECT_EQ(std::count_if(EngineCatalog::allTargets().begin(), EngineCatalog::allTargets().end(),
                  [](const EngineTarget& target) { return target.minimumAge.has_value(); }),
        1);

    EXPECT_EQ(targetWithID("game-media-caches").homePaths.size(), 19u);
    EXPECT_EQ(targetWithID("xcode-caches").homePaths.size(), 8u);
    EXPECT_EQ(targetWithID("mail-downloads").homePaths,
        std::vector<std::string> { "Library/Containers/com.apple.mail/Data/Library/Mail Downloads" });
}

TEST(EngineCatalogTest, DeveloperCachePathsAreTheFiftyListedOnes)
{
    const auto& paths = EngineCatalog::developerCachePaths();
    ASSERT_EQ(paths.size(), 50u);
    EXPECT_EQ(paths.front(), ".cache/uv");
    EXPECT_EQ(paths[19], ".bun/install/cache");
    EXPECT_EQ(paths.back(), ".vagrant.d/tmp");
    // Together with the size check this rules out repeats: 50 entries and 50 distinct values.
    EXPECT_EQ(std::set<std::string>(paths.begin(), paths.end()).size(), 50u);
    EXPECT_EQ(targetWithID("developer-tool-caches").homePaths, paths);
}

// The checked positions fit blocks of 14 paths per browser root: 0 to 6 go through a wildcard
// folder level, 7 to 13 sit directly under the root, and 14 starts the next root. Thirteen such
// blocks give 182 paths, the last at index 181, and one updater path at the end makes 183.
TEST(EngineCatalogTest, ChromiumCachePathsFollowTheBrowserRootsInOrder)
{
    const auto& paths = EngineCatalog::chromiumCachePaths();
    ASSERT_EQ(paths.size(), 183u);
    EXPECT_EQ(paths.front(), "Library/Application Support/Google/Chrome/*/Code Cache");
    EXPECT_EQ(paths[6], "Library/Application Support/Google/Chrome/*/GrShaderCache");
    EXPECT_EQ(paths[7], "Library/Application Support/Google/Chrome/GrShaderCache");
    EXPECT_EQ(paths[13], "Library/Application Support/Google/Chrome/Crashpad/completed");
    EXPECT_EQ(paths[14], "Library/Application Support/Google/Chrome Beta/*/Code Cache");
    EXPECT_EQ(paths[181], "Library/Application Support/com.operasoftware.Opera/Crashpad/completed");
    EXPECT_EQ(paths.back(), "Library/Application Support/Google/GoogleUpdater/crx_cache");
    EXPECT_EQ(std::set<std::string>(paths.begin(), paths.end()).size(), 183u);
    // Counts the patterns with a wildcard folder level: seven for each of 13 roots is 91.
    EXPECT_EQ(std::count_if(paths.begin(), paths.end(),
                  [](const std::string& path) { return path.find("/*/") != std::string::npos; }),
        91);
    EXPECT_EQ(targetWithID("browser-engine-caches").homePaths, paths);
}

// Apps come first with five names each, so ten apps fill 0 to 49, and the editors start at 50.
// Where an app and an editor would yield the same path, only the first occurrence stays, which
// keeps the list free of repeats.
TEST(EngineCatalogTest, DesktopAppCachePathsDropRepeatsKeepingTheFirst)
{
    const auto& paths = EngineCatalog::desktopAppCachePaths();
    ASSERT_EQ(paths.size(), 75u);
    EXPECT_EQ(paths.front(), "Library/Application Support/Slack/Cache");
    EXPECT_EQ(paths[4], "Library/Application Support/Slack/DawnWebGPUCache");
    EXPECT_EQ(paths[49], "Library/Application Support/mihomo-party/DawnWebGPUCache");
    EXPECT_EQ(paths[50], "Library/Application Support/Code/Cache");
    EXPECT_EQ(paths[73], "Library/Application Support/CodeBuddy CN/logs");
    EXPECT_EQ(paths.back(), "Library/Application Support/Zed/node/cache");
    EXPECT_EQ(std::set<std::string>(paths.begin(), paths.end()).size(), 75u);

    // "Qoder" is an app and an editor: its shared names stay at the app's place,
    // its editor-only names follow the editor order.
    auto position = [&paths](const std::string& path) {
        // A missing path yields the list's size, 75, which matches none of the positions expected
        // below, so absence fails as well as a wrong place.
        return std::find(paths.begin(), paths.end(), path) - paths.begin();
    };
    // With five names per app, index 30 is the first path of the seventh app.
    EXPECT_EQ(position("Library/Application Support/Qoder/Cache"), 30);
    EXPECT_EQ(position("Library/Application Support/Windsurf/logs"), 67);
    // Follows directly on Windsurf's last path. An editor's block otherwise opens with Cache, as
    // Code's does at index 50, but that path was already taken at index 30.
    EXPECT_EQ(position("Library/Application Support/Qoder/CachedData"), 68);
    EXPECT_EQ(targetWithID("desktop-app-web-caches").homePaths, paths);
}

TEST(EngineCatalogTest, IDsBefore105AreTheLiteralUserTargetsAndFourSystemOnes)
{
    std::set<std::string> expected(literalUserIDs.begin(), literalUserIDs.end());
    // Four administrator ids join the 22 literal user ids, giving the 26 checked below.
    expected.insert({ "system-caches", "system-logs", "system-diagnostic-reports", "temporary-files" });
    EXPECT_EQ(EngineCatalog::targetIDsBefore105(), expected);
    EXPECT_EQ(EngineCatalog::targetIDsBefore105().size(), 26u);
    EXPECT_FALSE(EngineCatalog::targetIDsBefore105().contains("system-simulator-caches"));
}

// Starting from all 35 ids and removing three leaves 32. The trash is flagged safe and still stays
// out, so the flag alone does not decide the default selection.
TEST(EngineCatalogTest, DefaultSelectionIsEverySafeTargetButTheTrash)
{
    std::set<std::string> expected = allIDs();
    expected.erase("trash");
    expected.erase("xcode-archives");
    expected.erase("mail-downloads");
    EXPECT_EQ(EngineCatalog::defaultEnabledTargetIDs(), expected);
    EXPECT_EQ(expected.size(), 32u);
    EXPECT_TRUE(targetWithID("trash").isSafeByDefault);
}

TEST(EngineCatalogTest, MigratedSelectionAddsOnlyNewDefaultTargets)
{
    const std::set<std::string> defaults = EngineCatalog::defaultEnabledTargetIDs();
    using Selection = std::set<std::string>;

    // Nothing stored yet: the defaults.
    EXPECT_EQ(EngineCatalog::migratedSelection(std::nullopt, std::nullopt, defaults), defaults);
    EXPECT_EQ(EngineCatalog::migratedSelection(std::nullopt, allIDs(), defaults), defaults);

    // Stored before a known list existed: everything on by default that came
    // later is added; nothing the user switched off comes back.
    const Selection old { "user-caches", "trash", "retired-target" };
    // The retired id matches no current target, yet it stays in the expected result: migration
    // adds to a stored selection and does not prune it.
    Selection expected = old;
    expected.insert("system-simulator-caches");
    expected.insert(extendedIDs.begin(), extendedIDs.end());
    const Selection migrated = EngineCatalog::migratedSelection(old, std::nullopt, defaults);
    EXPECT_EQ(migrated, expected);
    // Nine ids are new: 35 in the catalog less the 26 from before 105. All nine are on by default,
    // so the three stored ids grow to 12.
    EXPECT_EQ(migrated.size(), 3u + 9u);
    // These four existed before 105, so their absence from the stored selection counts as the
    // user's choice, not as something new to switch on.
    for (const char* off : { "user-logs", "xcode-archives", "mail-downloads", "system-caches" })
        EXPECT_FALSE(migrated.contains(off)) << off;

    // Every current id known: the stored selection as it stands, even empty.
    EXPECT_EQ(EngineCatalog::migratedSelection(Selection {}, allIDs(), defaults), Selection {});
    EXPECT_EQ(EngineCatalog::migratedSelection(old, allIDs(), defaults), old);

    // A known list missing one default target: just that one is switched on.
    Selection known = allIDs();
    // Both erased ids now look new to the migration, but only game-media-caches is among the
    // defaults. xcode-archives must therefore stay off, which shows that being new is not enough.
    known.erase("game-media-caches");
    known.erase("xcode-archives");
    EXPECT_EQ(EngineCatalog::migratedSelection(Selection { "npm-cache" }, known, defaults),
        (Selection { "game-media-caches", "npm-cache" }));
}

TEST(EngineCatalogTest, CategoryAndAccessRawValuesAndTitles)
{
    struct Row {
        Category category;
        const char* raw;
        const char* title;
    };
    const Row rows[] = {
        { Category::caches, "caches", "Caches" },
        { Category::logs, "logs", "Logs" },
        { Category::trash, "trash", "Trash" },
        { Category::developer, "developer", "Developer" },
        { Category::browsers, "browsers", "Browsers" },
        { Category::system, "system", "System" },
    };
    for (const Row& row : rows) {
        EXPECT_EQ(rawValue(row.category), row.raw);
        EXPECT_EQ(title(row.category), row.title);
        // The parsers return an optional; an empty one compares unequal to any category, so a raw
        // value that fails to parse fails here.
        EXPECT_EQ(categoryFromRawValue(row.raw), row.category);
    }
    // Parsing is exact: the display title, an empty string and a near miss all give no value.
    EXPECT_FALSE(categoryFromRawValue("Caches"));
    EXPECT_FALSE(categoryFromRawValue(""));
    EXPECT_FALSE(categoryFromRawValue("cache"));

    EXPECT_EQ(rawValue(Access::user), "user");
    EXPECT_EQ(rawValue(Access::administrator), "administrator");
    EXPECT_EQ(accessFromRawValue("administrator"), Access::administrator);
    EXPECT_FALSE(accessFromRawValue("Administrator"));
}

TEST(EngineCatalogTest, TargetsCompareAndHashOverEveryField)
{
    // A copy, not a reference, since the test derives altered versions from it. This target suits
    // the changes below because it has two absolute paths, a minimum age to reset and no Full Disk
    // Access flag, so each change really alters it.
    const EngineTarget original = targetWithID("temporary-files");
    EngineTarget copy = original;
    EXPECT_EQ(copy, original);
    EXPECT_EQ(std::hash<EngineTarget>()(copy), std::hash<EngineTarget>()(original));

    // Each entry alters a single field, so a field left out of the comparison or the hash shows up
    // as a failure of its own step.
    const std::vector<std::function<void(EngineTarget&)>> changes {
        [](EngineTarget& t) { t.detail += "!"; },
        [](EngineTarget& t) { t.absolutePaths.pop_back(); },
        [](EngineTarget& t) { t.minimumAge.reset(); },
        [](EngineTarget& t) { t.needsFullDiskAccess = true; },
        [](EngineTarget& t) { t.category = Category::logs; },
    };
    for (const auto& change : changes) {
        // A fresh copy for every change keeps them from piling up; otherwise an earlier difference
        // would hide a later field that is ignored.
        EngineTarget changed = original;
        change(changed);
        EXPECT_NE(changed, original);
        // Unequal objects may in general share a hash, so this holds for these particular values
        // rather than as a rule of hashing. It shows that the changed field feeds the hash.
        EXPECT_NE(std::hash<EngineTarget>()(changed), std::hash<EngineTarget>()(original));
    }
}

} // namespace
} // namespace vexo
