#include "core/engine/apps/EngineUninstaller.h"

#include "core/engine/apps/LeftoverRules.h"
#include "core/engine/clean/EngineScanner.h"
#include "core/engine/guard/HomeFolder.h"
#include "core/engine/guard/PathText.h"

#include <algorithm>
#include <unordered_set>

namespace vexo::EngineUninstaller {

std::vector<LeftoverCandidate> leftovers(const InstalledApp& app, const std::string& home, const EngineGuard& guard,
    const std::function<bool()>& isCancelled, const std::string& fileSystemRoot)
{
    const auto cancelled = [&isCancelled] { return isCancelled && isCancelled(); };
    const std::string homeFolder = resolvedHome(home);

    // One rule's folder can be the very entry another rule's key names (an
    // application called "CrashReporter" in Application Support): it holds
    // every application's files, so it is never one application's leftover.
    // Letter case is ignored, as the volume may ignore it.
    std::unordered_set<std::string> ruleFolders;
    for (const std::string& folder : allRuleFolders(homeFolder, fileSystemRoot))
        ruleFolders.insert(pathtext::lowercased(folder));
    for (const std::string& entry : sharedDesktopEntries(homeFolder))
        ruleFolders.insert(pathtext::lowercased(entry));
    // The application itself is the plan's first item, never a leftover of
    // its own (a home-installed folder under ~/.local/share, say), and
    // nothing inside it is either.
    const std::string appPath = EngineGuard::normalise(app.url);
    const auto isTheApplication
        = [&appPath](const std::string& path) { return pathtext::isSameOrInside(path, appPath); };

    std::unordered_set<std::string> seen;
    std::vector<LeftoverCandidate> candidates;
    for (const LeftoverRule& rule : rules(app)) {
        if (cancelled())
            break;
        const std::string folder = ruleFolder(rule, homeFolder, fileSystemRoot);
        if (!pathExists(folder))
            continue;
        for (const std::string& match : matchingEntries(rule, folder)) {
            if (cancelled())
                break;
            const std::string path = EngineGuard::normalise(match);
            if (ruleFolders.contains(pathtext::lowercased(path)) || isTheApplication(path))
                continue;
            // Rules run in table order, so a path keeps the label and
            // confidence of the first rule that found it.
            if (!seen.insert(path).second)
                continue;
            std::int64_t visitedFiles = 0;
            std::int64_t unreadable = 0;
            const EngineScanner::DiskUsage usage = EngineScanner::diskUsage(
                match, EngineScanner::maximumEntriesPerMeasurement, visitedFiles, unreadable, true);
            LeftoverCandidate candidate;
            candidate.url = match;
            candidate.ruleLabel = rule.label;
            candidate.confidence = rule.confidence;
            candidate.access = rule.access;
            candidate.byteCount = usage.bytes;
            // A match that is one file is one file, so it counts in what moved.
            candidate.fileCount = usage.files;
            candidate.isDirectory = usage.isDirectory;
            candidate.modifiedAt = usage.modifiedAt;
            candidate.decision = guard.decide(match, folder);
            candidates.push_back(std::move(candidate));
        }
    }

    std::stable_sort(
        candidates.begin(), candidates.end(), [](const LeftoverCandidate& left, const LeftoverCandidate& right) {
            if (left.decision.isAllowed() != right.decision.isAllowed())
                return left.decision.isAllowed();
            if (left.byteCount != right.byteCount)
                return left.byteCount > right.byteCount;
            // Plain byte order: capital letters before small ones.
            return left.url < right.url;
        });
    return candidates;
}

} // namespace vexo::EngineUninstaller
