/*
 * Turns the user's entries into the places they really lead to, so that a rule written through a
 * link also matches the real location. One resolver serves a whole call and remembers every folder
 * it has worked out, so entries with common parents share the file system reads.
 */
#include "core/engine/guard/ProtectedPathForms.h"

#include "core/engine/guard/EngineGuard.h"
#include "core/engine/guard/HomeFolder.h"
#include "core/platform/PathLookup.h"

#include <sys/stat.h>
#include <unordered_map>
#include <unordered_set>

namespace vexo::ProtectedPathForms {
namespace {

class Resolver {
public:
    // `path` is normalised: absolute, no empty, "." or ".." components.
    std::string realForm(const std::string& path)
    {
        if (path == "/")
            return path;
        if (const auto known = resolved_.find(path); known != resolved_.end())
            return known->second;
        const std::size_t slash = path.rfind('/');
        // The parent is resolved first, so the link test below looks at the last component inside
        // its real folder. A missing component fails lstat and stays as written.
        const std::string parent = realForm(slash == 0 ? std::string("/") : path.substr(0, slash));
        std::string candidate = (parent == "/" ? std::string() : parent) + path.substr(slash);
        struct stat info { };
        if (::lstat(candidate.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
            // A link that leads nowhere keeps its own place.
            if (const std::optional<std::string> target = realPath(candidate))
                candidate = EngineGuard::normalise(*target);
        }
        resolved_.emplace(path, candidate);
        return candidate;
    }

private:
    std::unordered_map<std::string, std::string> resolved_;
};

} // namespace

std::vector<std::string> realForms(const std::vector<std::string>& entries)
{
    Resolver resolver;
    // Starting with the entries themselves drops any real form that is already listed, and
    // inserting each new form drops repeats when two entries lead to the same place.
    std::unordered_set<std::string> listed(entries.begin(), entries.end());
    std::vector<std::string> forms;
    for (const std::string& entry : entries) {
        if (entry.empty() || entry.front() != '/')
            continue;
        std::string real = resolver.realForm(EngineGuard::normalise(entry));
        if (listed.insert(real).second)
            forms.push_back(std::move(real));
    }
    return forms;
}

} // namespace vexo::ProtectedPathForms
