#pragma once

#include "core/engine/apps/InstalledApp.h"
#include "core/engine/apps/LeftoverCandidate.h"
#include "core/engine/catalog/EngineTarget.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The table of places where an application leaves files behind, and how one
// rule is matched. Used by EngineUninstaller::leftovers; a header of its own so
// tests can check the table itself.
namespace vexo::EngineUninstaller {

// Where a rule looks.
struct LeftoverDirectory {
    enum class Kind { home, absolute };

    Kind kind = Kind::home;
    // Relative to the home folder (home), or absolute from the file-system
    // root (absolute).
    std::string path;

    bool operator==(const LeftoverDirectory&) const = default;
};

// What a rule looks for in its folder.
struct LeftoverMatch {
    // exact: one entry of that name; prefix: entries whose names begin with
    // the text at a name boundary; stem: files (never folders) whose name
    // without its last extension is the text ("org.example.App.png").
    enum class Kind { exact, prefix, stem };

    Kind kind = Kind::exact;
    // The entry's name (exact), the beginning of entry names (prefix) or the
    // name before the extension (stem).
    std::string text;
    // prefix only: how much of `text` is the identifier or name; the rest is
    // a separator the rule adds. The name boundary is looked for right after
    // the key, so a key that itself ends in a separator claims no more.
    std::size_t keyLength = 0;

    bool operator==(const LeftoverMatch&) const = default;
};

struct LeftoverRule {
    LeftoverDirectory directory;
    LeftoverMatch match;
    std::string label; // shown to the user as it stands
    LeftoverConfidence confidence = LeftoverConfidence::likely;
    EngineTarget::Access access = EngineTarget::Access::user;

    bool operator==(const LeftoverRule&) const = default;
};

// Whether an identifier or name can stand as one entry name inside a rule's
// folder. Empty, ".", ".." and anything holding "/" or NUL cannot: appended to
// a folder they would name the folder itself, its parent or something deeper.
bool isUsableLeftoverKey(std::string_view key);

// How many rules each part of the table holds.
inline constexpr std::size_t libraryIdentifierRuleCount = 24;
inline constexpr std::size_t xdgIdentifierRuleCount = 19;
inline constexpr std::size_t libraryNameRuleCount = 13;
inline constexpr std::size_t xdgNameRuleCount = 19;

// The rules for an application, in table order. With a usable bundle
// identifier: the 24 Library rules, then the 19 XDG rules of the home
// (~/.var/app, ~/.config, ~/.cache, ~/.local/share, ~/.local/state, the menu
// and autostart entries, the icons). With a usable name: the 13 Library name
// rules, then the 19 XDG rules under the name, then under its lower-case
// form when that differs. A launcher (InstalledApp::launcherEntry) has one
// rule only: its own menu entry.
std::vector<LeftoverRule> rules(const InstalledApp& app);

// The rule's folder: under `home`, or under `fileSystemRoot` ("/" on a real
// system; a fixture folder in tests), normalised.
std::string ruleFolder(const LeftoverRule& rule, const std::string& home, const std::string& fileSystemRoot);

// Every folder any rule looks in, whatever the application, as ruleFolder
// gives them.
std::vector<std::string> allRuleFolders(const std::string& home, const std::string& fileSystemRoot);

// The desktop's own entries in the XDG folders of `home` (the Trash, the
// Flatpak installation, fonts, the program's own data, ...), normalised:
// they hold what every application shares, so no name ever claims them.
std::vector<std::string> sharedDesktopEntries(const std::string& home);

// Whether `name` begins with `prefix` and its first `keyLength` characters
// (the identifier or name; all of `prefix` when npos) end at a name boundary:
// the name ends right after them or goes on with ".", "-", "_" or a space.
// Case-sensitive. Keeps one identifier from claiming another's files
// (com.example.app never takes com.example.apphelper).
bool matchesPrefixAtBoundary(
    std::string_view name, std::string_view prefix, std::size_t keyLength = std::string_view::npos);

// The matches of one rule in `folder`, each a direct child of it. exact: the
// one entry with that name when something exists there (links followed, so a
// dangling link is nothing). prefix: the folder's entries, hidden ones
// included, whose names match at a boundary, in listing order; stem: the
// entries that are not folders whose name before the last "." is the text. A
// folder that cannot be listed gives none.
std::vector<std::string> matchingEntries(const LeftoverRule& rule, const std::string& folder);

} // namespace vexo::EngineUninstaller
