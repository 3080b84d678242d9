/*
 * Builds the table of places where an application's files may lie and lists what is really there.
 * rules() makes rows from the bundle identifier, the display name and its lower-case form, and
 * each row pairs a folder with an exact, prefix or stem match. ruleFolder() turns a row's folder
 * into a path, and matchingEntries() then looks for direct children of it that fit. Two further
 * lists, allRuleFolders() and sharedDesktopEntries(), name paths that leftovers() passes over even
 * when a key matches them.
 */
#include "core/engine/apps/LeftoverRules.h"

#include "core/engine/guard/EngineGuard.h"
#include "core/engine/guard/PathText.h"

#include <algorithm>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>

namespace vexo::EngineUninstaller {

namespace {

using Access = EngineTarget::Access;
using Confidence = LeftoverConfidence;
using DirectoryKind = LeftoverDirectory::Kind;
using MatchKind = LeftoverMatch::Kind;

// `keyLength`: for prefix rules whose text is the key followed by a separator
// of the rule's own, the key's length; otherwise the whole text is the key.
LeftoverRule rule(DirectoryKind where, std::string folder, MatchKind how, std::string text, std::string label,
    Confidence confidence, Access access, std::size_t keyLength = std::string::npos)
{
    // The key length is kept only for prefix rules, and min() turns the default npos into the
    // whole text. For "com.acme.tool." with a length of 13 the key is "com.acme.tool", and the
    // boundary is looked for at index 13, the dot.
    const std::size_t key = how == MatchKind::prefix ? std::min(keyLength, text.size()) : 0;
    return { { where, std::move(folder) }, { how, std::move(text), key }, std::move(label), confidence, access };
}

// Adds the macOS places keyed by the bundle identifier. Rows for the home ask for user access,
// those under the file system root for administrator access.
void appendIdentifierRules(std::vector<LeftoverRule>& table, const std::string& b)
{
    constexpr auto home = DirectoryKind::home;
    constexpr auto absolute = DirectoryKind::absolute;
    constexpr auto exact = MatchKind::exact;
    constexpr auto prefix = MatchKind::prefix;
    constexpr auto certain = Confidence::certain;
    constexpr auto user = Access::user;
    constexpr auto administrator = Access::administrator;

    table.push_back(rule(home, "Library/Caches", exact, b, "Cache", certain, user));
    table.push_back(rule(home, "Library/Application Support", exact, b, "Application support data", certain, user));
    table.push_back(rule(home, "Library/Preferences", exact, b + ".plist", "Preferences", certain, user));
    // The dot belongs to the text but not to the key, so "com.acme.tool.work.plist" fits and
    // "com.acme.tool-beta.plist" does not. The plain "com.acme.tool.plist" fits too, but the exact
    // row above has found it first.
    table.push_back(
        rule(home, "Library/Preferences", prefix, b + ".", "Preferences (managed profile)", certain, user, b.size()));
    table.push_back(rule(
        home, "Library/Preferences/ByHost", prefix, b + ".", "Host-specific preferences", certain, user, b.size()));
    table.push_back(
        rule(home, "Library/Saved Application State", exact, b + ".savedState", "Saved window state", certain, user));
    table.push_back(rule(home, "Library/Logs", exact, b, "Logs", certain, user));
    // Here the whole text is the key, so any boundary character may follow:
    // "com.acme.tool-2024.ips" fits, "com.acme.toolbox.ips" does not.
    table.push_back(rule(home, "Library/Logs/DiagnosticReports", prefix, b, "Crash reports", certain, user));
    table.push_back(rule(home, "Library/HTTPStorages", exact, b, "HTTP storage", certain, user));
    table.push_back(rule(home, "Library/WebKit", exact, b, "Web content cache", certain, user));
    table.push_back(rule(home, "Library/Containers", exact, b, "Sandbox container", certain, user));
    table.push_back(rule(home, "Library/Application Scripts", exact, b, "Application scripts", certain, user));
    table.push_back(rule(home, "Library/LaunchAgents", exact, b + ".plist", "Login agent", certain, user));
    table.push_back(rule(home, "Library/Group Containers", exact, "group." + b, "Group container", certain, user));
    table.push_back(
        rule(absolute, "/Library/Application Support", exact, b, "Shared application support", certain, administrator));
    table.push_back(rule(absolute, "/Library/Caches", exact, b, "Shared cache", certain, administrator));
    table.push_back(
        rule(absolute, "/Library/Preferences", exact, b + ".plist", "Shared preferences", certain, administrator));
    table.push_back(rule(absolute, "/Library/Logs", exact, b, "Shared logs", certain, administrator));
    table.push_back(
        rule(absolute, "/Library/LaunchAgents", exact, b + ".plist", "System login agent", certain, administrator));
    table.push_back(
        rule(absolute, "/Library/LaunchDaemons", exact, b + ".plist", "Background daemon", certain, administrator));
    table.push_back(rule(absolute, "/Library/Containers", exact, b, "Shared container", certain, administrator));
    table.push_back(rule(
        absolute, "/Library/Group Containers", exact, "group." + b, "Shared group container", certain, administrator));
    table.push_back(
        rule(absolute, "/Library/PrivilegedHelperTools", prefix, b, "Privileged helper", certain, administrator));
    table.push_back(rule(absolute, "/private/var/db/receipts", prefix, b, "Package receipt", certain, administrator));
}

// Adds the macOS places keyed by the display name. Two applications can share a name, so these
// rows are only likely, and all but the crash reporter row need an exact match.
void appendNameRules(std::vector<LeftoverRule>& table, const std::string& n)
{
    constexpr auto home = DirectoryKind::home;
    constexpr auto absolute = DirectoryKind::absolute;
    constexpr auto exact = MatchKind::exact;
    constexpr auto prefix = MatchKind::prefix;
    constexpr auto likely = Confidence::likely;
    constexpr auto user = Access::user;
    constexpr auto administrator = Access::administrator;

    table.push_back(
        rule(home, "Library/Application Support", exact, n, "Application support data (by name)", likely, user));
    table.push_back(rule(home, "Library/Caches", exact, n, "Cache (by name)", likely, user));
    table.push_back(rule(home, "Library/Logs", exact, n, "Logs (by name)", likely, user));
    table.push_back(rule(home, "Library/Preferences", exact, n + ".plist", "Preferences (by name)", likely, user));
    // Takes files such as "Tool_1234.plist" for the name "Tool". The underscore is required, so
    // "Tool-box_1234.plist" is left alone.
    table.push_back(rule(home, "Library/Application Support/CrashReporter", prefix, n + "_", "Crash reporter data",
        likely, user, n.size()));
    table.push_back(rule(home, "Library/Input Methods", exact, n, "Input method", likely, user));
    table.push_back(rule(home, "Library/QuickLook", exact, n + ".qlgenerator", "Quick Look plugin", likely, user));
    table.push_back(rule(home, "Library/PreferencePanes", exact, n + ".prefpane", "Preference pane", likely, user));
    table.push_back(rule(home, "Library/Services", exact, n + ".service", "Service", likely, user));
    table.push_back(rule(home, "Library/Internet Plug-Ins", exact, n + ".plugin", "Internet plug-in", likely, user));
    table.push_back(rule(absolute, "/Library/Application Support", exact, n, "Shared application support (by name)",
        likely, administrator));
    table.push_back(rule(absolute, "/Library/Input Methods", exact, n, "System input method", likely, administrator));
    table.push_back(rule(absolute, "/Library/LoginItems", exact, n, "Login item", likely, administrator));
}

// The icon theme folders where a desktop entry's icon is installed for one
// user: the base folder, and the applications folder of each usual size of
// the fallback theme.
const std::vector<std::string>& iconFolders()
{
    static const std::vector<std::string> folders = [] {
        std::vector<std::string> list = { ".local/share/icons" };
        for (const char* size : { "16x16", "22x22", "24x24", "32x32", "48x48", "64x64", "96x96", "128x128", "256x256",
                 "512x512", "scalable" })
            list.push_back(std::string(".local/share/icons/hicolor/") + size + "/apps");
        return list;
    }();
    return folders;
}

// The home's XDG places for one key: the identifier (certain) or a name
// (likely, every label marked "(by name)").
void appendXdgRules(std::vector<LeftoverRule>& table, const std::string& key, Confidence confidence)
{
    constexpr auto home = DirectoryKind::home;
    constexpr auto exact = MatchKind::exact;
    constexpr auto user = Access::user;
    const std::string byName = confidence == Confidence::likely ? " (by name)" : "";

    table.push_back(rule(home, ".var/app", exact, key, "Flatpak data" + byName, confidence, user));
    table.push_back(rule(home, ".config", exact, key, "Settings" + byName, confidence, user));
    table.push_back(rule(home, ".cache", exact, key, "Cache" + byName, confidence, user));
    table.push_back(rule(home, ".local/share", exact, key, "Application data" + byName, confidence, user));
    table.push_back(rule(home, ".local/state", exact, key, "State data" + byName, confidence, user));
    table.push_back(
        rule(home, ".local/share/applications", exact, key + ".desktop", "Menu entry" + byName, confidence, user));
    table.push_back(
        rule(home, ".config/autostart", exact, key + ".desktop", "Autostart entry" + byName, confidence, user));
    // Icons are matched by stem, because the key says nothing of the file's extension: "tool.png"
    // and "tool.svg" both fit the key "tool".
    for (const std::string& folder : iconFolders())
        table.push_back(rule(home, folder, MatchKind::stem, key, "Icon" + byName, confidence, user));
}

// Characters that may end a key inside a longer name. Letters and digits are absent, so "Tool"
// does not claim "Toolbox" or "Tool2".
bool isBoundary(char c)
{
    return c == '.' || c == '-' || c == '_' || c == ' ';
}

bool matchesStem(std::string_view name, std::string_view stem)
{
    // Only the last dot splits the name, so "org.acme.Tool.svg" has the stem "org.acme.Tool". A
    // name without a dot has no stem here and does not match.
    const auto dot = name.rfind('.');
    return dot != std::string_view::npos && name.substr(0, dot) == stem;
}

} // namespace

// Decides whether a text can be one file name below a folder. An empty key or "." would name the
// folder itself, ".." its parent, a slash would reach deeper, and a zero byte would cut the path
// short when it is passed to stat().
bool isUsableLeftoverKey(std::string_view key)
{
    return !key.empty() && key != "." && key != ".." && key.find('/') == std::string_view::npos
        && key.find('\0') == std::string_view::npos;
}

// Builds the rows from strongest to weakest evidence: identifier, name, lower-case name. Since
// leftovers() keeps the first row that finds a path, this order decides its label and confidence.
// An unusable identifier or name adds no rows, so the table may be empty.
std::vector<LeftoverRule> rules(const InstalledApp& app)
{
    std::vector<LeftoverRule> table;
    // A launcher's names are another application's: only its own entry is its.
    if (app.launcherEntry) {
        // Only the last component is used, so the row looks in the home's applications folder
        // whatever folder launcherEntry names.
        if (const std::string entry = pathtext::lastComponent(*app.launcherEntry); isUsableLeftoverKey(entry)) {
            table.push_back(rule(DirectoryKind::home, ".local/share/applications", MatchKind::exact, entry,
                "Menu entry", Confidence::certain, Access::user));
        }
        return table;
    }
    if (app.bundleID && isUsableLeftoverKey(*app.bundleID)) {
        appendIdentifierRules(table, *app.bundleID);
        appendXdgRules(table, *app.bundleID, Confidence::certain);
    }
    if (isUsableLeftoverKey(app.name)) {
        appendNameRules(table, app.name);
        appendXdgRules(table, app.name, Confidence::likely);
        // Linux programs often keep their folders under the lower-case name.
        if (const std::string lower = pathtext::lowercased(app.name); lower != app.name)
            appendXdgRules(table, lower, Confidence::likely);
    }
    return table;
}

std::string ruleFolder(const LeftoverRule& rule, const std::string& home, const std::string& fileSystemRoot)
{
    // An absolute rule is still placed under fileSystemRoot: with the root "/mnt/disk",
    // "/Library/Caches" is looked for below that folder.
    const std::string& base = rule.directory.kind == DirectoryKind::home ? home : fileSystemRoot;
    return EngineGuard::normalise(base + "/" + rule.directory.path);
}

std::vector<std::string> allRuleFolders(const std::string& home, const std::string& fileSystemRoot)
{
    // The folders do not depend on the keys: an application with both an
    // identifier and a name gets every row of the table.
    InstalledApp any;
    // Any usable key would do. launcherEntry must stay unset, or rules() would return early with
    // at most one row. A folder used by several rows appears several times in the result.
    any.bundleID = "x";
    any.name = "x";
    std::vector<std::string> folders;
    for (const LeftoverRule& rule : rules(any))
        folders.push_back(ruleFolder(rule, home, fileSystemRoot));
    return folders;
}

// Lists entries that an application's name could hit by chance: one called "Fonts" gets a
// lower-case row for "fonts" in .local/share, which would offer the user's fonts. Each name is
// combined with each base folder, whether or not the path exists.
std::vector<std::string> sharedDesktopEntries(const std::string& home)
{
    std::vector<std::string> entries;
    for (const char* base : { ".config", ".cache", ".local/share", ".local/state" }) {
        for (const char* name : { "Trash", "flatpak", "fonts", "mime", "keyrings", "dconf", "systemd", "thumbnails",
                 "menus", "VexoCleaner" })
            entries.push_back(EngineGuard::normalise(home + "/" + base + "/" + name));
    }
    return entries;
}

bool matchesPrefixAtBoundary(std::string_view name, std::string_view prefix, std::size_t keyLength)
{
    const std::size_t key = std::min(keyLength, prefix.size());
    // The starts_with() test also keeps name[key] below in range, as the name is then at least as
    // long as the prefix. A key length of 0 is refused, since nothing would tie the entry to the
    // application.
    if (key == 0 || !name.starts_with(prefix))
        return false;
    return name.size() == key || isBoundary(name[key]);
}

std::vector<std::string> matchingEntries(const LeftoverRule& rule, const std::string& folder)
{
    std::vector<std::string> matches;
    // The rule's text is built from a usable key, but check again: a match
    // must always be a direct child of the folder, never the folder itself.
    if (rule.match.kind == MatchKind::exact) {
        if (!isUsableLeftoverKey(rule.match.text))
            return matches;
        std::string candidate = folder + "/" + rule.match.text;
        struct stat info { };
        // stat() follows links, so a link whose target is gone is not reported. Whether letter
        // case counts is up to the volume, and the path keeps the rule's spelling.
        if (::stat(candidate.c_str(), &info) == 0)
            matches.push_back(std::move(candidate));
        return matches;
    }

    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    std::vector<std::string> listed;
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        const std::string name = entries->path().filename().string();
        if (!isUsableLeftoverKey(name))
            continue;
        if (rule.match.kind == MatchKind::stem) {
            // Icons are files; a folder of the same stem (a theme, say) is not one.
            std::error_code kindError;
            // When the kind cannot be read, is_directory() gives false instead of throwing, and
            // the entry is kept.
            if (matchesStem(name, rule.match.text) && !entries->is_directory(kindError))
                listed.push_back(folder + "/" + name);
        } else if (matchesPrefixAtBoundary(name, rule.match.text, rule.match.keyLength)) {
            listed.push_back(folder + "/" + name);
        }
    }
    // A listing that failed, at the start or midway, gives nothing.
    if (error)
        return matches;
    return listed;
}

} // namespace vexo::EngineUninstaller
