#include "app/platform/EngineService.h"

#include "core/engine/apps/EngineUninstaller.h"
#include "core/status/EngineSystemStatus.h"

namespace vexo {

LocalEngineService::LocalEngineService(std::string fileSystemRoot, EngineUninstaller::Options options)
    : fileSystemRoot_(std::move(fileSystemRoot))
    , options_(std::move(options))
{
}

std::vector<InstalledApp> LocalEngineService::discoverApplications(const std::string& home)
{
    return EngineUninstaller::discover(home, {}, fileSystemRoot_, options_);
}

std::vector<LeftoverCandidate> LocalEngineService::findLeftovers(
    const InstalledApp& app, const std::string& home, const EngineGuard& guard)
{
    return EngineUninstaller::leftovers(app, home, guard, {}, fileSystemRoot_);
}

EngineCleanReport LocalEngineService::removeApplication(const InstalledApp& app, const EnginePlan& plan,
    const EngineGuard& guard, const std::function<bool()>& isCancelled,
    const EngineCleaner::ProgressHandler& onProgress, const std::string& dataHome)
{
    return EngineUninstaller::remove(
        app, plan, guard, options_, isCancelled, onProgress, EngineCleaner::homeTrashRecycler(guard.home, dataHome));
}

EngineAnalysisResult LocalEngineService::analyzeFolder(
    const std::string& root, const EngineGuard& guard, std::int64_t maximumNodes, const std::string& home)
{
    return EngineAnalyzer::scan(root, guard, maximumNodes, home, {}, {});
}

SystemStatus LocalEngineService::collectStatus(
    const std::string& home, const StatusTexts& texts, const std::string& dataHome)
{
    EngineSystemStatus::CollectionOptions options;
    options.root = fileSystemRoot_;
    options.dataHome = dataHome;
    options.texts = texts;
    return EngineSystemStatus::collectNow(home, options);
}

} // namespace vexo
