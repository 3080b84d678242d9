#pragma once

#include "core/engine/guard/ProtectedPathIndex.h"
#include "core/engine/guard/ProtectedPathList.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vexo {

// The one place that decides whether a path may be removed. Built per run and
// handed to workers by value (copies share the user's list, so a copy costs
// the same however long the list is); decide() keeps no state and may run on
// any thread.
struct EngineGuard {
    struct Reason {
        enum class Kind { outsideTarget, protectedPath, whitelisted, symbolicLink, linkedAncestor, doesNotExist };

        Kind kind = Kind::protectedPath;
        // Only for outsideTarget: the root in normalised, link-expanded form.
        std::string rootPath;

        static Reason outsideTarget(std::string rootPath) { return { Kind::outsideTarget, std::move(rootPath) }; }
        static Reason protectedPath() { return { Kind::protectedPath, {} }; }
        static Reason whitelisted() { return { Kind::whitelisted, {} }; }
        static Reason symbolicLink() { return { Kind::symbolicLink, {} }; }
        static Reason linkedAncestor() { return { Kind::linkedAncestor, {} }; }
        static Reason doesNotExist() { return { Kind::doesNotExist, {} }; }

        // The text the user sees for this refusal.
        std::string text() const;

        bool operator==(const Reason&) const = default;
    };

    struct Decision {
        // Absent when the path may be removed.
        std::optional<Reason> refusal;

        static Decision allowed() { return {}; }
        static Decision refused(Reason reason) { return { std::move(reason) }; }

        bool isAllowed() const { return !refusal.has_value(); }
        // The refusal's text; absent for an allowed decision.
        std::optional<std::string> reason() const;

        bool operator==(const Decision&) const = default;
    };

    // The user's home folder: its real path when it exists (a home reached
    // through a link is judged where it really is), else its normalised text.
    std::string home;

    // `userFolders` are the home's user folders (UserFolders::folders), protected
    // like the built-in ones: their names are the user's choice and may be
    // localized. `cacheHome` is $XDG_CACHE_HOME (empty: not set): the cache
    // folder itself stays wherever it is, as ~/.cache does.
    explicit EngineGuard(const std::string& home, ProtectedPathList whitelist = {},
        std::vector<std::string> userFolders = {}, const std::string& cacheHome = {});

    // The user's list; entries under the home as given also stand for their
    // form under the real home. Fixed at construction: decisions use it
    // prepared once.
    const ProtectedPathList& whitelist() const { return *whitelist_; }

    // The program's own configuration, data and state folders, wherever the
    // XDG variables put them (inside ~/.cache, say): each folder, everything
    // inside it and every folder that holds it is refused, in its form as
    // given and in its real form. Call before the guard is handed out.
    EngineGuard& protectingOwnFolders(const std::vector<std::string>& folders);

    // How a candidate that is itself a symbolic link is judged.
    enum class LinkItems {
        refused, // never an item: following it could delete something else
        // An item when it lies directly in the root (a link the user put in
        // the Trash): it is measured and removed itself, never followed.
        takenThemselves,
    };

    // The rule for a target's items: only the Trash holds links the user
    // means to throw away.
    static LinkItems linkItemsFor(std::string_view targetID);

    // Decides for a candidate path within the root it was found in. Reads the
    // candidate's link status and resolves one real path; never fails.
    Decision decide(
        const std::string& candidate, const std::string& within, LinkItems links = LinkItems::refused) const;

    // decide(), with the real path of the candidate's folder that its link
    // test resolved (the folder's normalised text when it could not be
    // resolved). Removal acts inside that folder reached without following
    // links, so a folder swapped for a link after the check is not followed.
    struct Examination {
        Decision decision;
        std::string realFolder;
    };
    Examination examine(
        const std::string& candidate, const std::string& within, LinkItems links = LinkItems::refused) const;

    // The built-in protected paths for this home, its user folders and the
    // moved cache folder,
    // normalised and link-expanded. Recomputed on every read.
    std::set<std::string> protectedPaths() const;

    // The tables behind protectedPaths(): the system's locations, then the
    // home folder's (relative, "" is the home itself). Each ends with the
    // Linux counterparts after the entries every platform shares.
    static const std::vector<std::string>& protectedAbsolutePaths();
    static const std::vector<std::string>& protectedHomePaths();
    static constexpr std::size_t sharedProtectedAbsoluteCount = 19;
    static constexpr std::size_t sharedProtectedHomeCount = 28;

    // (link, target) pairs rewritten by expandingSystemLinks, tried in order.
    static const std::vector<std::pair<std::string, std::string>>& systemLinks();

    // The engine's one textual path form: absolute, no trailing "/", no empty,
    // "." or ".." components, letter case kept. Purely textual.
    static std::string normalise(std::string_view path);

    // Rewrites a leading /var, /tmp or /etc to its /private target. Textual
    // and case-sensitive.
    static std::string expandingSystemLinks(std::string_view path);

    // Whether the path is where it says it is: no symbolic link on the way.
    // A path whose real path cannot be resolved counts as literal.
    static bool isLiteralLocation(const std::string& path);

private:
    // protectedPaths() lower-cased, built once for the home the guard was
    // made with: decide() runs for every child of every scan and analysis.
    // Read-only after construction, so copies may decide on any thread.
    std::string protectedFor_;
    std::vector<std::string> userFolders_;
    std::string cacheFolder_; // a moved cache folder's real path; empty for ~/.cache
    std::vector<std::string> lowerProtected_;
    std::shared_ptr<const ProtectedPathList> whitelist_;
    std::shared_ptr<const ProtectedPathIndex> listed_; // whitelist_ prepared
    // protectingOwnFolders(), comparable (link-expanded, lower-cased).
    std::shared_ptr<const std::vector<std::string>> ownFolders_;

    std::vector<std::string> lowerProtectedPaths() const;
};

} // namespace vexo

template <> struct std::hash<vexo::EngineGuard::Reason> {
    std::size_t operator()(const vexo::EngineGuard::Reason& reason) const noexcept
    {
        return std::hash<std::string>()(reason.rootPath) * 31 + static_cast<std::size_t>(reason.kind);
    }
};

template <> struct std::hash<vexo::EngineGuard::Decision> {
    std::size_t operator()(const vexo::EngineGuard::Decision& decision) const noexcept
    {
        return decision.refusal ? std::hash<vexo::EngineGuard::Reason>()(*decision.refusal) + 1 : 0;
    }
};
