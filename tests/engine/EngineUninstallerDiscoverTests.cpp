/*
 * Checks how applications are discovered on disk and how their names are ordered, using real files
 * in a temporary directory rather than mocks. A discovery test typically builds a Machine, writes
 * bundles below its root/ and home/ folders, runs discover() and inspects the returned list. The
 * bundles must be in place before that call, since the list is a result and not a live view.
 * Lookups go through small helpers that search by name, while paths tell apart entries that share
 * a name or an id. The last test feeds string pairs straight to naturalCompare and touches no
 * files.
 */
#include "core/engine/apps/EngineUninstaller.h"
#include "core/engine/apps/NaturalOrder.h"

#include "support/TempDir.h"
#include "support/UninstallerFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace vexo {
namespace {

namespace fs = std::filesystem;
using test::makeBundle;
using test::PlistFormat;
using Info = std::map<std::string, std::string>;

// A fixture machine: the system's folders under root/, the user's under home/.
struct Machine {
    test::TempDir dir;
    std::string root() const { return dir.str() + "/root"; }
    std::string home() const { return dir.str() + "/home"; }

    // The empty braces stand in for the cancellation callback, which only CancellationStopsEarly
    // supplies. Passing both folders keeps the expected results independent of what is installed
    // on the machine running the tests.
    std::vector<InstalledApp> discover() const { return EngineUninstaller::discover(home(), {}, root()); }
};

std::vector<std::string> namesOf(const std::vector<InstalledApp>& apps)
{
    std::vector<std::string> names;
    for (const auto& app : apps)
        names.push_back(app.name);
    return names;
}

// Returns the first match, or null when there is none. The pointer refers into the caller's
// vector, so that vector must outlive it and stay unmodified; passing a temporary would leave it
// dangling.
const InstalledApp* findByName(const std::vector<InstalledApp>& apps, const std::string& name)
{
    const auto found
        = std::find_if(apps.begin(), apps.end(), [&](const InstalledApp& app) { return app.name == name; });
    return found == apps.end() ? nullptr : &*found;
}

TEST(EngineUninstallerDiscoverTest, ListsOnlyVisibleBundlesDirectlyInTheThreeFolders)
{
    Machine machine;
    const auto& dir = machine.dir;
    makeBundle(dir, "root/Applications/Alpha.app", { { "CFBundleIdentifier", "com.example.alpha" } });
    // Each decoy from here to Archive breaks one rule: too deep in a subfolder, inside another
    // bundle, a leading dot, an upper-case extension, no extension, or .app not at the end.
    // Terminal below repeats the subfolder case for the system folder.
    makeBundle(dir, "root/Applications/Utilities/Nested.app", {});
    makeBundle(dir, "root/Applications/Alpha.app/Contents/Helpers/Inner.app", {});
    makeBundle(dir, "root/Applications/.Hidden.app", {});
    makeBundle(dir, "root/Applications/Shout.APP", {});
    makeBundle(dir, "root/Applications/Plain Folder", {});
    makeBundle(dir, "root/Applications/Archive.app.zip", {});
    makeBundle(dir, "home/Applications/Mine.app", {});
    makeBundle(dir, "root/System/Applications/Clock.app", {});
    makeBundle(dir, "root/System/Applications/Utilities/Terminal.app", {});

    const auto apps = machine.discover();
    EXPECT_EQ(namesOf(apps), (std::vector<std::string> { "Alpha", "Clock", "Mine" }));

    const InstalledApp* alpha = findByName(apps, "Alpha");
    // ASSERT rather than EXPECT, because it leaves the test on failure and so keeps the
    // dereferences below from reaching a null pointer.
    ASSERT_NE(alpha, nullptr);
    // Paths are compared as plain strings, so discover() has to keep the root prefix exactly as it
    // was given.
    EXPECT_EQ(alpha->url, machine.root() + "/Applications/Alpha.app");
    EXPECT_EQ(alpha->id, "com.example.alpha");
    EXPECT_FALSE(alpha->isSystemOwned);
    // All files counted, the nested bundle inside it included.
    EXPECT_GE(alpha->byteCount, 10000);
    EXPECT_TRUE(alpha->lastUsedAt.has_value());

    ASSERT_NE(findByName(apps, "Mine"), nullptr);
    EXPECT_FALSE(findByName(apps, "Mine")->isSystemOwned);
    EXPECT_EQ(findByName(apps, "Mine")->url, machine.home() + "/Applications/Mine.app");
    ASSERT_NE(findByName(apps, "Clock"), nullptr);
    // Clock is created with the same empty information as Mine, so its location under root/System
    // is what sets it apart.
    EXPECT_TRUE(findByName(apps, "Clock")->isSystemOwned);
}

TEST(EngineUninstallerDiscoverTest, MissingFoldersGiveAnEmptyList)
{
    Machine machine;
    // This call runs before the test creates any application folder; the second one finds two
    // folders that exist but are empty. Both must give an empty list instead of an error.
    EXPECT_TRUE(machine.discover().empty());
    machine.dir.makeDir("home/Applications");
    machine.dir.makeDir("root/Applications");
    EXPECT_TRUE(machine.discover().empty());
}

TEST(EngineUninstallerDiscoverTest, NameFallsBackFromBundleNameToDisplayNameToFileName)
{
    struct Case {
        std::string file;
        Info info;
        std::string name;
    };
    // An empty CFBundleName counts as missing, so EmptyName moves on to its display name. Names
    // with a slash, or consisting of "..", are rejected as well. Dotted.Name shows that only the
    // final .app is removed from the file name.
    const std::vector<Case> cases = {
        { "Both", { { "CFBundleName", "Short" }, { "CFBundleDisplayName", "Display" } }, "Short" },
        { "DisplayOnly", { { "CFBundleDisplayName", "Shown" } }, "Shown" },
        { "Neither", { { "CFBundleIdentifier", "com.example.neither" } }, "Neither" },
        { "EmptyName", { { "CFBundleName", "" }, { "CFBundleDisplayName", "Fallback" } }, "Fallback" },
        { "SlashName", { { "CFBundleName", "A/B" } }, "SlashName" },
        { "DotName", { { "CFBundleName", ".." } }, "DotName" },
        { "Dotted.Name", {}, "Dotted.Name" },
    };
    Machine machine;
    for (const auto& c : cases)
        makeBundle(machine.dir, "root/Applications/" + c.file + ".app", c.info);
    // A value of another type is not a name.
    machine.dir.writeFile("root/Applications/Typed.app/Contents/Info.plist",
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>CFBundleName</key><integer>7</integer>"
        "<key>CFBundleShortVersionString</key><real>1.5</real></dict></plist>");
    // No information at all, and a property list that is not one.
    machine.dir.makeDir("root/Applications/Bare.app");
    machine.dir.writeFile("root/Applications/Broken.app/Contents/Info.plist", "<plist><dict><key>");

    const auto apps = machine.discover();
    for (const auto& c : cases) {
        // The search goes by path because the name is the value under test. The leading slash
        // makes the whole file name match, not just its ending.
        const auto found = std::find_if(apps.begin(), apps.end(),
            [&](const InstalledApp& app) { return app.url.ends_with("/" + c.file + ".app"); });
        ASSERT_NE(found, apps.end()) << c.file;
        EXPECT_EQ(found->name, c.name) << c.file;
    }
    // Declaring the loop variable as std::string converts the literals, which the concatenation
    // below relies on. Typed stores its version as a real number, and a value that is not a string
    // leaves the version unset.
    for (const std::string name : { "Typed", "Bare", "Broken" }) {
        const InstalledApp* app = findByName(apps, name);
        ASSERT_NE(app, nullptr) << name;
        EXPECT_FALSE(app->bundleID.has_value()) << name;
        EXPECT_FALSE(app->version.has_value()) << name;
        EXPECT_EQ(app->id, machine.root() + "/Applications/" + name + ".app");
    }
}

TEST(EngineUninstallerDiscoverTest, IdentifierAndVersion)
{
    Machine machine;
    // Both version keys are present, so the expected 2.1 proves that the short version string wins
    // over 210.
    makeBundle(machine.dir, "root/Applications/Tool.app",
        { { "CFBundleIdentifier", "com.example.tool" }, { "CFBundleShortVersionString", "2.1" },
            { "CFBundleVersion", "210" } });
    makeBundle(machine.dir, "root/Applications/NoID.app", { { "CFBundleShortVersionString", "1.0" } });
    makeBundle(machine.dir, "root/Applications/Blank.app", { { "CFBundleIdentifier", "" } });
    makeBundle(machine.dir, "root/Applications/Dot.app", { { "CFBundleIdentifier", "." } });
    makeBundle(machine.dir, "root/Applications/Slash.app", { { "CFBundleIdentifier", "com/example" } });

    const auto apps = machine.discover();
    ASSERT_EQ(apps.size(), 5u);
    const InstalledApp* tool = findByName(apps, "Tool");
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->id, "com.example.tool");
    EXPECT_EQ(tool->bundleID, "com.example.tool");
    EXPECT_EQ(tool->version, "2.1");

    const InstalledApp* noID = findByName(apps, "NoID");
    ASSERT_NE(noID, nullptr);
    // Without a usable identifier, the bundle's full path serves as the id.
    EXPECT_EQ(noID->id, machine.root() + "/Applications/NoID.app");
    EXPECT_FALSE(noID->bundleID.has_value());
    EXPECT_EQ(noID->version, "1.0");

    // An identifier that cannot name a folder entry is no identifier.
    for (const std::string name : { "Blank", "Dot", "Slash" }) {
        const InstalledApp* app = findByName(apps, name);
        ASSERT_NE(app, nullptr) << name;
        EXPECT_FALSE(app->bundleID.has_value()) << name;
        EXPECT_EQ(app->id, machine.root() + "/Applications/" + name + ".app");
    }
}

TEST(EngineUninstallerDiscoverTest, ReadsBinaryPropertyLists)
{
    Machine machine;
    const Info info = { { "CFBundleIdentifier", "com.example.binary" }, { "CFBundleName", "Binary Thing" },
        { "CFBundleShortVersionString", "3.0.1" } };
    makeBundle(machine.dir, "home/Applications/Bin.app", info, PlistFormat::binary);
    // Guards the fixture: if it wrote XML by mistake, the checks below could pass without
    // exercising the binary format.
    ASSERT_EQ(test::propertyListOf(info, PlistFormat::binary).substr(0, 8), "bplist00");

    const auto apps = machine.discover();
    ASSERT_EQ(apps.size(), 1u);
    EXPECT_EQ(apps[0].name, "Binary Thing");
    EXPECT_EQ(apps[0].bundleID, "com.example.binary");
    EXPECT_EQ(apps[0].version, "3.0.1");
}

TEST(EngineUninstallerDiscoverTest, OversizedPropertyListIsNotRead)
{
    Machine machine;
    // The identifier is the telltale here: it would turn up in the result if the file were parsed.
    // The name proves nothing by itself, as Big also comes from the file name.
    std::string plist = test::propertyListOf({ { "CFBundleIdentifier", "com.example.big" } }, PlistFormat::xml);
    // Padding inside the document keeps it valid XML while passing the cap.
    plist.insert(plist.find("<plist"), std::string(1024 * 1024, ' '));
    machine.dir.writeFile("root/Applications/Big.app/Contents/Info.plist", plist);

    const auto apps = machine.discover();
    ASSERT_EQ(apps.size(), 1u);
    EXPECT_EQ(apps[0].name, "Big");
    EXPECT_FALSE(apps[0].bundleID.has_value());
}

TEST(EngineUninstallerDiscoverTest, TwoCopiesOfOneApplicationShareTheirId)
{
    Machine machine;
    const Info info = { { "CFBundleIdentifier", "com.example.twice" } };
    makeBundle(machine.dir, "root/Applications/Twice.app", info);
    makeBundle(machine.dir, "home/Applications/Twice.app", info);

    const auto apps = machine.discover();
    ASSERT_EQ(apps.size(), 2u);
    EXPECT_EQ(apps[0].id, "com.example.twice");
    EXPECT_EQ(apps[1].id, "com.example.twice");
    // Equal names keep the order of the folders.
    EXPECT_EQ(apps[0].url, machine.root() + "/Applications/Twice.app");
    EXPECT_EQ(apps[1].url, machine.home() + "/Applications/Twice.app");
    // The id alone does not identify an entry, so comparison has to take in more than the id. Code
    // that must pick one copy needs the url.
    EXPECT_NE(apps[0], apps[1]);
}

TEST(EngineUninstallerDiscoverTest, SortsNaturallyIgnoringCaseUnderTheCLocale)
{
    // Copied into a string because the buffer setlocale returns may be overwritten by the next
    // call.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    std::setlocale(LC_ALL, "C");

    Machine machine;
    for (const std::string name : { "App 10", "beta", "App 2", "Alpha", "app 1", "Zulu" })
        makeBundle(machine.dir, "root/Applications/" + name + ".app", {});
    // Placed in the home folder because ALPHA.app and Alpha.app would be the same entry on a
    // case-insensitive file system. The names tie when case is ignored, so the root copy comes
    // first.
    makeBundle(machine.dir, "home/Applications/ALPHA.app", {});
    const auto apps = machine.discover();
    // The locale is process-wide, so it is restored once discovery is done and before the check,
    // keeping later tests unaffected.
    std::setlocale(LC_ALL, previous.c_str());

    // Plain byte order would give ALPHA, Alpha, App 10, App 2, Zulu, app 1, beta. Here 2 sorts
    // before 10 by value, and case does not separate the groups.
    EXPECT_EQ(
        namesOf(apps), (std::vector<std::string> { "Alpha", "ALPHA", "app 1", "App 2", "App 10", "beta", "Zulu" }));
}

TEST(EngineUninstallerDiscoverTest, CancellationStopsEarly)
{
    Machine machine;
    makeBundle(machine.dir, "root/Applications/One.app", {});
    EXPECT_TRUE(EngineUninstaller::discover(
        machine.home(), [] { return true; }, machine.root())
                    .empty());
    // The control run: with a callback that never cancels, the same bundle is found, so the empty
    // list above is due to cancellation.
    EXPECT_EQ(EngineUninstaller::discover(
                  machine.home(), [] { return false; }, machine.root())
                  .size(),
        1u);
}

TEST(NaturalOrderTest, ComparisonTable)
{
    struct Case {
        std::string left;
        std::string right;
        int expected;
    };
    // Digit runs compare by value: 9 is below 010, and 007 equals 7. The x pair exceeds any 64-bit
    // integer, so converting the digits to one would overflow. In v1.10 against v1.9, 10 beats 9
    // because the dot is no decimal point. A result of 0 therefore does not mean identical
    // strings.
    const std::vector<Case> cases = {
        { "App 2", "App 10", -1 },
        { "alpha", "Beta", -1 },
        { "Alpha", "alpha", 0 },
        { "file9", "file010", -1 },
        { "file007", "file7", 0 },
        { "a", "a1", -1 },
        { "", "a", -1 },
        { "", "", 0 },
        { "x99999999999999999999999", "x100000000000000000000000", -1 },
        { "v1.10", "v1.9", 1 },
        { "B", "a", 1 },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(naturalCompare(c.left, c.right), c.expected) << c.left << " vs " << c.right;
        // Swapping the arguments must flip the sign, which a sort needs for a consistent order.
        // The exact comparison also pins the results to -1, 0 and 1.
        EXPECT_EQ(naturalCompare(c.right, c.left), -c.expected) << c.right << " vs " << c.left;
    }
}

} // namespace
} // namespace vexo
