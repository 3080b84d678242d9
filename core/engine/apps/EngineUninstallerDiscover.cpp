#include "core/engine/apps/EngineUninstaller.h"

#include "core/engine/apps/LeftoverRules.h"
#include "core/engine/apps/LinuxApplications.h"
#include "core/engine/apps/NaturalOrder.h"
#include "core/engine/clean/EngineScanner.h"
#include "core/engine/guard/HomeFolder.h"
#include "core/platform/BundleInfo.h"
#include "core/platform/TreeWalk.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <system_error>
#include <unordered_set>

namespace vexo::EngineUninstaller {

namespace {

std::optional<std::chrono::system_clock::time_point> accessDate(const std::string& path)
{
    if (const auto values = readFileValues(path))
        return values->accessedAt;
    return std::nullopt;
}

// Hidden entries are passed over, and the extension is compared exactly:
// "Tool.APP" is not an application here.
bool isApplicationName(const std::string& name)
{
    return !name.starts_with(".") && name.size() > 4 && name.ends_with(".app");
}

// First of the bundle's own names that can stand as a name, else the file
// name without ".app". Empty names and names holding "/" are treated as
// absent, like the leftover rules treat them.
std::string displayName(const std::optional<BundleInfo>& bundle, const std::string& fileName)
{
    if (bundle) {
        for (const char* key : { "CFBundleName", "CFBundleDisplayName" }) {
            if (auto value = bundle->string(key); value && isUsableLeftoverKey(*value))
                return *value;
        }
    }
    return fileName.substr(0, fileName.size() - 4);
}

} // namespace

std::vector<InstalledApp> discover(const std::string& home, const std::function<bool()>& isCancelled,
    const std::string& fileSystemRoot, const Options& options)
{
    const auto cancelled = [&isCancelled] { return isCancelled && isCancelled(); };
    const std::array<std::string, 3> roots = {
        EngineGuard::normalise(fileSystemRoot + "/Applications"),
        EngineGuard::normalise(resolvedHome(home) + "/Applications"),
        EngineGuard::normalise(fileSystemRoot + "/System/Applications"),
    };
    const std::string systemPrefix = EngineGuard::normalise(fileSystemRoot + "/System") + "/";

    std::unordered_set<std::string> seen;
    std::vector<InstalledApp> apps;
    for (const std::string& root : roots) {
        if (cancelled())
            break;
        if (!pathExists(root))
            continue;
        // Only direct children can be listed, so only they are read: a bundle in
        // a subfolder (such as Utilities) or inside another bundle never is.
        std::error_code error;
        std::filesystem::directory_iterator entries(root, error);
        for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
            if (cancelled())
                break;
            const std::string fileName = entries->path().filename().string();
            if (!isApplicationName(fileName))
                continue;
            const std::string url = root + "/" + fileName;
            const std::string path = EngineGuard::normalise(url);
            if (!seen.insert(path).second)
                continue;
            // One root may lie inside another (a home inside the system's
            // application folder): a bundle nested below any root is not listed.
            const bool isNested = std::any_of(roots.begin(), roots.end(), [&path](const std::string& other) {
                return path.starts_with(other + "/") && path.find('/', other.size() + 1) != std::string::npos;
            });
            if (isNested)
                continue;

            InstalledApp app;
            app.url = url;
            app.lastUsedAt = accessDate(url);
            const std::optional<BundleInfo> bundle = readBundleInfo(url);
            app.name = displayName(bundle, fileName);
            std::int64_t visitedFiles = 0;
            std::int64_t unreadable = 0;
            // What the application occupies: hard links and clones in full.
            app.byteCount = EngineScanner::diskUsage(
                url, EngineScanner::maximumEntriesPerMeasurement, visitedFiles, unreadable, false)
                                .bytes;
            if (bundle) {
                if (auto identifier = bundle->identifier(); identifier && isUsableLeftoverKey(*identifier))
                    app.bundleID = std::move(identifier);
                app.version = bundle->string("CFBundleShortVersionString");
            }
            app.id = app.bundleID.value_or(path);
            app.isSystemOwned = path.starts_with(systemPrefix);
            apps.push_back(std::move(app));
        }
    }

    if (!cancelled()) {
        std::vector<InstalledApp> linux = linuxapps::discover(home, fileSystemRoot, options, isCancelled);
        std::move(linux.begin(), linux.end(), std::back_inserter(apps));
    }

    std::stable_sort(apps.begin(), apps.end(),
        [](const InstalledApp& left, const InstalledApp& right) { return naturalLess(left.name, right.name); });
    return apps;
}

} // namespace vexo::EngineUninstaller
