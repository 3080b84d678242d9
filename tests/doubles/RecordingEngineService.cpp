#include "doubles/RecordingEngineService.h"

#include "core/status/EngineSystemStatus.h"

#include <algorithm>

namespace vexo {

RecordingEngineService::RecordingEngineService(std::string fileSystemRoot, EngineUninstaller::Options options)
    : LocalEngineService(std::move(fileSystemRoot), std::move(options))
{
}

RecordingEngineService::~RecordingEngineService()
{
    releaseAll();
}

std::vector<InstalledApp> RecordingEngineService::discoverApplications(const std::string& home)
{
    enter(EngineCall::discovery, home);
    auto apps = LocalEngineService::discoverApplications(home);
    leave(EngineCall::discovery);
    return apps;
}

std::vector<LeftoverCandidate> RecordingEngineService::findLeftovers(
    const InstalledApp& app, const std::string& home, const EngineGuard& guard)
{
    enter(EngineCall::leftovers, app.name);
    auto candidates = LocalEngineService::findLeftovers(app, home, guard);
    leave(EngineCall::leftovers);
    return candidates;
}

EngineCleanReport RecordingEngineService::removeApplication(const InstalledApp& app, const EnginePlan& plan,
    const EngineGuard& guard, const std::function<bool()>& isCancelled,
    const EngineCleaner::ProgressHandler& onProgress, const std::string& dataHome)
{
    enter(EngineCall::removal, plan.targetName);
    std::map<std::string, std::errc> failing;
    {
        std::lock_guard guardLock(lock_);
        failing = failingPaths_;
    }
    const EngineCleaner::Recycler trash = EngineCleaner::homeTrashRecycler(guard.home, dataHome);
    const EngineCleaner::Recycler recycler = [failing, trash](const std::string& path) {
        if (const auto found = failing.find(path); found != failing.end())
            return std::make_error_code(found->second);
        return trash(path);
    };
    auto report = EngineUninstaller::remove(app, plan, guard, options(), isCancelled, onProgress, recycler);
    leave(EngineCall::removal);
    return report;
}

EngineAnalysisResult RecordingEngineService::analyzeFolder(
    const std::string& root, const EngineGuard& guard, std::int64_t maximumNodes, const std::string& home)
{
    enter(EngineCall::analysis, root);
    auto result = LocalEngineService::analyzeFolder(root, guard, maximumNodes, home);
    leave(EngineCall::analysis);
    return result;
}

SystemStatus RecordingEngineService::collectStatus(
    const std::string& home, [[maybe_unused]] const StatusTexts& texts, const std::string& dataHome)
{
    enter(EngineCall::status, "status " + std::to_string(++statusCalls_));
    std::optional<SystemStatus> planted;
    {
        std::lock_guard guard(lock_);
        planted = status_;
    }
    SystemStatus status;
    if (planted) {
        status = *planted;
    } else {
        status.host = "fixture";
        status.trashSize = EngineSystemStatus::trashSize(home, EngineSystemStatus::trashEntryLimit, dataHome);
    }
    leave(EngineCall::status);
    return status;
}

int RecordingEngineService::started(EngineCall kind) const
{
    std::lock_guard guard(lock_);
    const auto found = started_.find(kind);
    return found == started_.end() ? 0 : found->second;
}

int RecordingEngineService::finished(EngineCall kind) const
{
    std::lock_guard guard(lock_);
    const auto found = finished_.find(kind);
    return found == finished_.end() ? 0 : found->second;
}

void RecordingEngineService::hold(EngineCall kind)
{
    std::lock_guard guard(lock_);
    heldKinds_.insert(kind);
}

std::vector<std::string> RecordingEngineService::held(EngineCall kind) const
{
    std::lock_guard guard(lock_);
    std::vector<std::string> keys;
    for (const Waiting* waiting : waiting_) {
        if (waiting->kind == kind && !waiting->isReleased)
            keys.push_back(waiting->key);
    }
    return keys;
}

void RecordingEngineService::release(EngineCall kind, const std::string& key)
{
    std::lock_guard guard(lock_);
    const auto found = std::find_if(waiting_.begin(), waiting_.end(),
        [&](const Waiting* waiting) { return waiting->kind == kind && waiting->key == key && !waiting->isReleased; });
    if (found == waiting_.end())
        return;
    (*found)->isReleased = true;
    released_.notify_all();
}

void RecordingEngineService::releaseAll()
{
    std::lock_guard guard(lock_);
    heldKinds_.clear();
    for (Waiting* waiting : waiting_)
        waiting->isReleased = true;
    released_.notify_all();
}

void RecordingEngineService::failMoving(const std::string& path, std::errc error)
{
    std::lock_guard guard(lock_);
    failingPaths_[path] = error;
}

void RecordingEngineService::setStatus(std::optional<SystemStatus> status)
{
    std::lock_guard guard(lock_);
    status_ = std::move(status);
}

void RecordingEngineService::enter(EngineCall kind, const std::string& key)
{
    std::unique_lock guard(lock_);
    ++started_[kind];
    if (!heldKinds_.contains(kind))
        return;
    Waiting waiting { kind, key };
    waiting_.push_back(&waiting);
    released_.wait(guard, [&waiting] { return waiting.isReleased; });
    waiting_.erase(std::find(waiting_.begin(), waiting_.end(), &waiting));
}

void RecordingEngineService::leave(EngineCall kind)
{
    std::lock_guard guard(lock_);
    ++finished_[kind];
}

} // namespace vexo
