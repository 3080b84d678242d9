#include "core/engine/apps/EngineUninstaller.h"
#include "core/engine/apps/LeftoverRules.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace vexo {
namespace {

namespace fs = std::filesystem;
using Access = EngineTarget::Access;
using Confidence = LeftoverConfidence;

const std::string identifier = "com.example.app";

InstalledApp appWith(std::optional<std::string> bundleID, std::string name)
{
    InstalledApp app;
    app.id = bundleID.value_or("/Applications/" + name + ".app");
    app.url = "/Applications/" + name + ".app";
    app.name = std::move(name);
    app.bundleID = std::move(bundleID);
    return app;
}

// A fixture machine: the system's folders under root/, the user's under home/.
struct Machine {
    test::TempDir dir;
    std::string root() const { return dir.str() + "/root"; }
    std::string home() const { return dir.str() + "/home"; }

    Machine()
    {
        dir.makeDir("root");
        dir.makeDir("home");
    }

    std::vector<LeftoverCandidate> leftovers(const InstalledApp& app, ProtectedPathList list = {}) const
    {
        return EngineUninstaller::leftovers(app, home(), EngineGuard(home(), std::move(list)), {}, root());
    }
};

// One row per rule: where its fixture entry goes and what it must be found as.
struct Expected {
    std::string entry; // relative to the fixture folder: "home/..." or "root/..."
    std::string label;
    Confidence confidence;
    Access access;
};

// The home's XDG places for one key, in the table's order.
void appendXdgRows(std::vector<Expected>& rows, const std::string& key, Confidence confidence)
{
    const std::string byName = confidence == Confidence::likely ? " (by name)" : "";
    const auto add = [&](const std::string& entry, const std::string& label) {
        rows.push_back({ "home/" + entry, label + byName, confidence, Access::user });
    };
    add(".var/app/" + key, "Flatpak data");
    add(".config/" + key, "Settings");
    add(".cache/" + key, "Cache");
    add(".local/share/" + key, "Application data");
    add(".local/state/" + key, "State data");
    add(".local/share/applications/" + key + ".desktop", "Menu entry");
    add(".config/autostart/" + key + ".desktop", "Autostart entry");
    add(".local/share/icons/" + key + ".png", "Icon");
    for (const char* size :
        { "16x16", "22x22", "24x24", "32x32", "48x48", "64x64", "96x96", "128x128", "256x256", "512x512", "scalable" })
        add(std::string(".local/share/icons/hicolor/") + size + "/apps/" + key + ".png", "Icon");
}

const std::vector<Expected>& everyRule()
{
    using enum LeftoverConfidence;
    const Access user = Access::user;
    const Access admin = Access::administrator;
    static const std::vector<Expected> rows = [&] {
        std::vector<Expected> table = {
            { "home/Library/Caches/com.example.app", "Cache", certain, user },
            { "home/Library/Application Support/com.example.app", "Application support data", certain, user },
            { "home/Library/Preferences/com.example.app.plist", "Preferences", certain, user },
            { "home/Library/Preferences/com.example.app.extra.plist", "Preferences (managed profile)", certain, user },
            { "home/Library/Preferences/ByHost/com.example.app.0F1E.plist", "Host-specific preferences", certain,
                user },
            { "home/Library/Saved Application State/com.example.app.savedState", "Saved window state", certain, user },
            { "home/Library/Logs/com.example.app", "Logs", certain, user },
            { "home/Library/Logs/DiagnosticReports/com.example.app_2024-05-01.crash", "Crash reports", certain, user },
            { "home/Library/HTTPStorages/com.example.app", "HTTP storage", certain, user },
            { "home/Library/WebKit/com.example.app", "Web content cache", certain, user },
            { "home/Library/Containers/com.example.app", "Sandbox container", certain, user },
            { "home/Library/Application Scripts/com.example.app", "Application scripts", certain, user },
            { "home/Library/LaunchAgents/com.example.app.plist", "Login agent", certain, user },
            { "home/Library/Group Containers/group.com.example.app", "Group container", certain, user },
            { "root/Library/Application Support/com.example.app", "Shared application support", certain, admin },
            { "root/Library/Caches/com.example.app", "Shared cache", certain, admin },
            { "root/Library/Preferences/com.example.app.plist", "Shared preferences", certain, admin },
            { "root/Library/Logs/com.example.app", "Shared logs", certain, admin },
            { "root/Library/LaunchAgents/com.example.app.plist", "System login agent", certain, admin },
            { "root/Library/LaunchDaemons/com.example.app.plist", "Background daemon", certain, admin },
            { "root/Library/Containers/com.example.app", "Shared container", certain, admin },
            { "root/Library/Group Containers/group.com.example.app", "Shared group container", certain, admin },
            { "root/Library/PrivilegedHelperTools/com.example.app.helper", "Privileged helper", certain, admin },
            { "root/private/var/db/receipts/com.example.app.bom", "Package receipt", certain, admin },
        };
        appendXdgRows(table, "com.example.app", certain);
        const std::vector<Expected> libraryNames = {
            { "home/Library/Application Support/Example", "Application support data (by name)", likely, user },
            { "home/Library/Caches/Example", "Cache (by name)", likely, user },
            { "home/Library/Logs/Example", "Logs (by name)", likely, user },
            { "home/Library/Preferences/Example.plist", "Preferences (by name)", likely, user },
            { "home/Library/Application Support/CrashReporter/Example_0A1B.plist", "Crash reporter data", likely,
                user },
            { "home/Library/Input Methods/Example", "Input method", likely, user },
            { "home/Library/QuickLook/Example.qlgenerator", "Quick Look plugin", likely, user },
            { "home/Library/PreferencePanes/Example.prefpane", "Preference pane", likely, user },
            { "home/Library/Services/Example.service", "Service", likely, user },
            { "home/Library/Internet Plug-Ins/Example.plugin", "Internet plug-in", likely, user },
            { "root/Library/Application Support/Example", "Shared application support (by name)", likely, admin },
            { "root/Library/Input Methods/Example", "System input method", likely, admin },
            { "root/Library/LoginItems/Example", "Login item", likely, admin },
        };
        table.insert(table.end(), libraryNames.begin(), libraryNames.end());
        appendXdgRows(table, "Example", likely);
        appendXdgRows(table, "example", likely);
        return table;
    }();
    return rows;
}

// Folders get a file inside; names that look like files are files.
void makeEntry(const test::TempDir& dir, const std::string& relative)
{
    const std::string name = fs::path(relative).filename().string();
    const bool isFile = name.ends_with(".plist") || name.ends_with(".crash") || name.ends_with(".bom")
        || name.ends_with(".helper") || name.ends_with(".desktop") || name.ends_with(".png");
    if (isFile)
        dir.writeFile(relative, "data");
    else
        dir.writeFile(relative + "/content.bin", std::string(3000, 'c'));
}

TEST(LeftoverRulesTest, TableHoldsIdentifierRulesThenNameRules)
{
    const auto both = EngineUninstaller::rules(appWith(identifier, "Example"));
    ASSERT_EQ(both.size(), everyRule().size());
    for (std::size_t i = 0; i < both.size(); ++i) {
        EXPECT_EQ(both[i].label, everyRule()[i].label) << i;
        EXPECT_EQ(both[i].confidence, everyRule()[i].confidence) << i;
        EXPECT_EQ(both[i].access, everyRule()[i].access) << i;
        EXPECT_EQ(
            both[i].directory.kind == EngineUninstaller::LeftoverDirectory::Kind::home, both[i].access == Access::user)
            << i;
    }
    EXPECT_EQ(both[3].match,
        (EngineUninstaller::LeftoverMatch {
            EngineUninstaller::LeftoverMatch::Kind::prefix, "com.example.app.", identifier.size() }));
    EXPECT_EQ(both[23].directory.path, "/private/var/db/receipts");

    const std::size_t identifierRules = 24 + 19;
    const std::size_t nameRules = 13 + 2 * 19;
    ASSERT_EQ(both.size(), identifierRules + nameRules);
    EXPECT_EQ(both[24].directory.path, ".var/app");
    EXPECT_EQ(both[42].match,
        (EngineUninstaller::LeftoverMatch { EngineUninstaller::LeftoverMatch::Kind::stem, identifier, 0 }));
    const auto nameOnly = EngineUninstaller::rules(appWith(std::nullopt, "Example"));
    ASSERT_EQ(nameOnly.size(), nameRules);
    EXPECT_TRUE(std::equal(nameOnly.begin(), nameOnly.end(), both.begin() + identifierRules));
    // A name already in lower case is looked for once.
    EXPECT_EQ(EngineUninstaller::rules(appWith(std::nullopt, "example")).size(), 13u + 19u);
    EXPECT_LT(Confidence::likely, Confidence::certain);
}

TEST(LeftoverRulesTest, UnusableIdentifiersAndNamesGiveNoRules)
{
    const std::vector<std::string> unusable = { "", ".", "..", "/", "a/b", "com.example/..", std::string("a\0b", 3) };
    for (const auto& key : unusable) {
        EXPECT_FALSE(EngineUninstaller::isUsableLeftoverKey(key)) << key;
        EXPECT_EQ(EngineUninstaller::rules(appWith(key, "Example")).size(), 13u + 2 * 19u) << key;
        EXPECT_EQ(EngineUninstaller::rules(appWith(identifier, key)).size(), 24u + 19u) << key;
        EXPECT_TRUE(EngineUninstaller::rules(appWith(key, key)).empty()) << key;
    }
    for (const std::string key : { "...", ".hidden", "a b", "Ünïcødé" })
        EXPECT_TRUE(EngineUninstaller::isUsableLeftoverKey(key)) << key;
}

TEST(LeftoverRulesTest, EachRuleFindsItsFixtureWithItsLabel)
{
    Machine machine;
    for (const auto& row : everyRule())
        makeEntry(machine.dir, row.entry);

    const auto candidates = machine.leftovers(appWith(identifier, "Example"));
    ASSERT_EQ(candidates.size(), everyRule().size());
    for (const auto& row : everyRule()) {
        const std::string path = machine.dir.str() + "/" + row.entry;
        const auto found = std::find_if(
            candidates.begin(), candidates.end(), [&](const LeftoverCandidate& c) { return c.url == path; });
        ASSERT_NE(found, candidates.end()) << row.entry;
        EXPECT_EQ(found->ruleLabel, row.label) << row.entry;
        EXPECT_EQ(found->confidence, row.confidence) << row.entry;
        EXPECT_EQ(found->access, row.access) << row.entry;
        EXPECT_TRUE(found->decision.isAllowed()) << row.entry << ": " << found->decision.reason().value_or("");
        EXPECT_TRUE(found->modifiedAt.has_value()) << row.entry;
    }
}

TEST(LeftoverRulesTest, FilesAndFoldersAreMeasuredByWhatRemovalFrees)
{
    Machine machine;
    machine.dir.writeFile("home/Library/Preferences/com.example.app.plist", "settings");
    machine.dir.writeFile("home/Library/Caches/com.example.app/a.bin", std::string(5000, 'a'));
    machine.dir.writeFile("home/Library/Caches/com.example.app/sub/b.bin", std::string(5000, 'b'));
    const fs::path shared
        = machine.dir.writeFile("home/Library/Caches/com.example.app/shared.bin", std::string(9000, 's'));
    fs::create_hard_link(shared, machine.dir.path() / "elsewhere.bin");

    const auto candidates = machine.leftovers(appWith(identifier, "Example"));
    ASSERT_EQ(candidates.size(), 2u);
    const LeftoverCandidate& cache = candidates[0];
    EXPECT_EQ(cache.ruleLabel, "Cache");
    EXPECT_TRUE(cache.isDirectory);
    EXPECT_EQ(cache.fileCount, 3);
    // The hard-linked file frees nothing; the other two are counted.
    EXPECT_GE(cache.byteCount, 10000);
    EXPECT_LT(cache.byteCount, 10000 + 9000);

    const LeftoverCandidate& preferences = candidates[1];
    EXPECT_EQ(preferences.ruleLabel, "Preferences");
    EXPECT_FALSE(preferences.isDirectory);
    // A single file counts as one, so "1 file" and what moved to the Trash add up.
    EXPECT_EQ(preferences.fileCount, 1);
    EXPECT_GT(preferences.byteCount, 0);
}

TEST(LeftoverRulesTest, PrefixRulesMatchOnlyAtANameBoundary)
{
    struct Case {
        std::string name;
        bool matches;
    };
    const std::vector<Case> cases = {
        { "com.example.app", true },
        { "com.example.app.helper", true },
        { "com.example.app-2024.ips", true },
        { "com.example.app_2024.crash", true },
        { "com.example.app 2.crash", true },
        { "com.example.apphelper", false },
        { "com.example.app2", false },
        { "com.example.ap", false },
        { "Com.example.app.helper", false },
        { "xcom.example.app", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(EngineUninstaller::matchesPrefixAtBoundary(c.name, identifier), c.matches) << c.name;
    // A separator the rule adds after the key is its own boundary; one that
    // ends the key itself is not.
    EXPECT_TRUE(EngineUninstaller::matchesPrefixAtBoundary("Example_x", "Example_", 7));
    EXPECT_TRUE(EngineUninstaller::matchesPrefixAtBoundary("com.example.app.extra.plist", "com.example.app.", 15));
    EXPECT_FALSE(EngineUninstaller::matchesPrefixAtBoundary("Example_x", "Example_"));
    EXPECT_TRUE(EngineUninstaller::matchesPrefixAtBoundary("Example_", "Example_"));

    Machine machine;
    for (const auto& c : cases)
        machine.dir.writeFile("root/Library/PrivilegedHelperTools/" + c.name, "tool");
    const auto candidates = machine.leftovers(appWith(identifier, "Example"));
    std::vector<std::string> found;
    for (const auto& candidate : candidates)
        found.push_back(fs::path(candidate.url).filename().string());
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found,
        (std::vector<std::string> { "com.example.app", "com.example.app 2.crash", "com.example.app-2024.ips",
            "com.example.app.helper", "com.example.app_2024.crash" }));
}

TEST(LeftoverRulesTest, IdentifierEndingInASeparatorStillNeedsABoundaryAfterIt)
{
    // An identifier that itself ends in "." must not claim the files of every
    // application below it; the separator the rule adds is its own boundary.
    Machine machine;
    machine.dir.writeFile("root/Library/PrivilegedHelperTools/com.example.other", "tool");
    machine.dir.writeFile("root/Library/PrivilegedHelperTools/com.example.", "tool");
    machine.dir.writeFile("root/Library/PrivilegedHelperTools/com.example..x", "tool");
    machine.dir.writeFile("home/Library/Preferences/com.example..extra.plist", "p");
    machine.dir.writeFile("home/Library/Application Support/CrashReporter/Example_0A1B.plist", "c");

    std::vector<std::string> found;
    for (const auto& candidate : machine.leftovers(appWith("com.example.", "Example")))
        found.push_back(candidate.url.substr(machine.dir.str().size() + 1));
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found,
        (std::vector<std::string> { "home/Library/Application Support/CrashReporter/Example_0A1B.plist",
            "home/Library/Preferences/com.example..extra.plist", "root/Library/PrivilegedHelperTools/com.example.",
            "root/Library/PrivilegedHelperTools/com.example..x" }));
}

TEST(LeftoverRulesTest, EarlierRuleKeepsAPathFoundTwice)
{
    Machine machine;
    machine.dir.writeFile("home/Library/Preferences/com.example.app.plist", "a");
    machine.dir.writeFile("home/Library/Preferences/com.example.app.extra.plist", "b");
    machine.dir.writeFile("home/Library/Preferences/.com.example.app.hidden", "c");

    const auto candidates = machine.leftovers(appWith(identifier, "Example"));
    std::map<std::string, std::string> labels;
    for (const auto& candidate : candidates)
        labels[fs::path(candidate.url).filename().string()] = candidate.ruleLabel;
    EXPECT_EQ(labels,
        (std::map<std::string, std::string> { { "com.example.app.plist", "Preferences" },
            { "com.example.app.extra.plist", "Preferences (managed profile)" } }));
}

TEST(LeftoverRulesTest, UnusableIdentifierOrNameFindsNothing)
{
    Machine machine;
    // Every rule folder exists and is full of names an empty or dotted key
    // would match: nothing of it, and no folder itself, may come back.
    for (const auto& row : everyRule())
        makeEntry(machine.dir, row.entry);
    for (const auto& row : everyRule()) {
        const std::string folder = fs::path(row.entry).parent_path().string();
        for (const std::string name : { ".plist", ".savedState", "group.", "_x", ".hidden", "x" })
            machine.dir.writeFile(folder + "/" + name, "z");
    }

    const std::vector<std::string> unusable = { "", ".", "..", "/", "../Caches", std::string("com\0x", 5) };
    for (const auto& bundleID : unusable) {
        for (const auto& name : unusable) {
            const auto candidates = machine.leftovers(appWith(bundleID, name));
            EXPECT_TRUE(candidates.empty()) << "identifier '" << bundleID << "', name '" << name << "', found "
                                            << (candidates.empty() ? "" : candidates.front().url);
        }
    }

    // With a usable name, only what the name rules find.
    const auto byName = machine.leftovers(appWith(std::string(), "Example"));
    EXPECT_EQ(byName.size(), 13u + 2 * 19u);
    for (const auto& candidate : byName)
        EXPECT_EQ(candidate.confidence, Confidence::likely) << candidate.url;
}

TEST(LeftoverRulesTest, EveryMatchIsADirectChildOfItsRuleFolder)
{
    Machine machine;
    for (const auto& row : everyRule())
        makeEntry(machine.dir, row.entry);
    const InstalledApp app = appWith(identifier, "Example");
    std::vector<std::string> folders;
    for (const auto& rule : EngineUninstaller::rules(app))
        folders.push_back(EngineUninstaller::ruleFolder(rule, machine.home(), machine.root()));
    EXPECT_EQ(folders.front(), machine.home() + "/Library/Caches");
    EXPECT_EQ(folders.back(), machine.home() + "/.local/share/icons/hicolor/scalable/apps");

    for (const auto& candidate : machine.leftovers(app)) {
        const std::string parent = fs::path(candidate.url).parent_path().string();
        EXPECT_NE(std::find(folders.begin(), folders.end(), parent), folders.end()) << candidate.url;
        EXPECT_EQ(std::find(folders.begin(), folders.end(), candidate.url), folders.end()) << candidate.url;
    }
}

TEST(LeftoverRulesTest, AnotherRulesFolderIsNeverALeftover)
{
    // Some keys name a folder another rule looks in: the crash reporter data
    // and crash reports of every application are not this one's leftovers.
    Machine machine;
    machine.dir.writeFile("home/Library/Application Support/CrashReporter/Other_0A1B.plist", "c");
    machine.dir.writeFile("home/Library/Logs/DiagnosticReports/com.example.other.crash", "r");
    machine.dir.writeFile("home/Library/Preferences/ByHost/com.example.other.0F1E.plist", "p");
    machine.dir.writeFile("home/Library/Caches/DiagnosticReports/x.bin", "own");

    for (const std::string key : { "CrashReporter", "DiagnosticReports", "ByHost" }) {
        std::vector<std::string> found;
        for (const auto& candidate : machine.leftovers(appWith(key, key)))
            found.push_back(candidate.url.substr(machine.home().size() + 1));
        const std::vector<std::string> expected = key == "DiagnosticReports"
            ? std::vector<std::string> { "Library/Caches/DiagnosticReports" }
            : std::vector<std::string> {};
        EXPECT_EQ(found, expected) << key;
    }
}

TEST(LeftoverRulesTest, SortedAllowedFirstThenBySizeThenByPath)
{
    Machine machine;
    // Equal (empty) sizes order by path as plain bytes: capitals first.
    machine.dir.writeFile("home/Library/Logs/DiagnosticReports/com.example.app.b", "");
    machine.dir.writeFile("home/Library/Logs/DiagnosticReports/com.example.app.B", "");
    machine.dir.writeFile("home/Library/Logs/DiagnosticReports/com.example.app.a", "");
    machine.dir.writeFile("home/Library/Caches/com.example.app/small.bin", std::string(100, 's'));
    machine.dir.writeFile("home/Library/Containers/com.example.app/big.bin", std::string(40000, 'b'));
    // The largest, but in a protected folder.
    machine.dir.writeFile("home/Library/Application Support/com.example.app/huge.bin", std::string(90000, 'h'));
    const std::string protectedFolder = machine.home() + "/Library/Application Support/com.example.app";
    // A link where an exact rule looks: found, but the guard refuses it.
    machine.dir.makeDir("home/Library/WebKit");
    fs::create_directory_symlink(
        machine.dir.path() / "home/Library/Containers", machine.dir.path() / "home/Library/WebKit/com.example.app");
    // A dangling link is nothing.
    machine.dir.makeDir("home/Library/HTTPStorages");
    fs::create_symlink(
        machine.dir.path() / "missing", machine.dir.path() / "home/Library/HTTPStorages/com.example.app");

    ProtectedPathList list;
    list.paths = { protectedFolder };
    const auto candidates = machine.leftovers(appWith(identifier, "Example"), list);

    std::vector<std::string> order;
    for (const auto& candidate : candidates)
        order.push_back(candidate.url.substr(machine.home().size() + 1));
    EXPECT_EQ(order,
        (std::vector<std::string> { "Library/Containers/com.example.app", "Library/Caches/com.example.app",
            "Library/Logs/DiagnosticReports/com.example.app.B", "Library/Logs/DiagnosticReports/com.example.app.a",
            "Library/Logs/DiagnosticReports/com.example.app.b", "Library/Application Support/com.example.app",
            "Library/WebKit/com.example.app" }));
    ASSERT_EQ(candidates.size(), 7u);
    EXPECT_EQ(candidates[5].decision.reason(), "Listed in your protected paths.");
    EXPECT_EQ(candidates[6].decision, EngineGuard::Decision::refused(EngineGuard::Reason::symbolicLink()));
}

TEST(LeftoverRulesTest, HomeReachedThroughALinkKeepsLeftoversRemovable)
{
    Machine machine;
    machine.dir.writeFile("home/Library/Caches/com.example.app/x.bin", "x");
    fs::create_directory_symlink(machine.dir.path() / "home", machine.dir.path() / "linked-home");

    const std::string linkedHome = machine.dir.str() + "/linked-home";
    const auto candidates = EngineUninstaller::leftovers(
        appWith(identifier, "Example"), linkedHome, EngineGuard(linkedHome), {}, machine.root());
    ASSERT_EQ(candidates.size(), 1u);
    EXPECT_EQ(candidates[0].url, machine.home() + "/Library/Caches/com.example.app");
    EXPECT_TRUE(candidates[0].decision.isAllowed()) << candidates[0].decision.reason().value_or("");
}

TEST(LeftoverRulesTest, MissingFoldersAndCancellationGiveNothing)
{
    Machine machine;
    EXPECT_TRUE(machine.leftovers(appWith(identifier, "Example")).empty());
    machine.dir.writeFile("home/Library/Caches/com.example.app", "x");
    EXPECT_EQ(machine.leftovers(appWith(identifier, "Example")).size(), 1u);
    EXPECT_TRUE(EngineUninstaller::leftovers(
        appWith(identifier, "Example"), machine.home(), EngineGuard(machine.home()), [] { return true; },
        machine.root())
                    .empty());
}

} // namespace
} // namespace vexo
