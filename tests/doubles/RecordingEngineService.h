#pragma once

#include "app/platform/EngineService.h"

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <system_error>
#include <vector>

namespace vexo {

// The engine's kinds of work, as the test double counts them.
enum class EngineCall { discovery, leftovers, removal, analysis, status };

// The test double: the real engine over a fixture machine (application and
// Library folders under `fileSystemRoot`, the Trash in the fixture home) that
// counts every call, can hold calls until the test lets them go, can make
// chosen items fail to move, and answers status requests at once without
// reading the machine. Any thread may call it.
class RecordingEngineService final : public LocalEngineService {
public:
    explicit RecordingEngineService(std::string fileSystemRoot, EngineUninstaller::Options options = {});
    // Lets every held call go on.
    ~RecordingEngineService() override;

    std::vector<InstalledApp> discoverApplications(const std::string& home) override;
    std::vector<LeftoverCandidate> findLeftovers(
        const InstalledApp& app, const std::string& home, const EngineGuard& guard) override;
    EngineCleanReport removeApplication(const InstalledApp& app, const EnginePlan& plan, const EngineGuard& guard,
        const std::function<bool()>& isCancelled, const EngineCleaner::ProgressHandler& onProgress,
        const std::string& dataHome) override;
    EngineAnalysisResult analyzeFolder(
        const std::string& root, const EngineGuard& guard, std::int64_t maximumNodes, const std::string& home) override;
    SystemStatus collectStatus(const std::string& home, const StatusTexts& texts, const std::string& dataHome) override;

    // Calls of a kind that have begun, and those that have returned.
    int started(EngineCall kind) const;
    int finished(EngineCall kind) const;

    // From now on calls of this kind wait, each under its key (the home for a
    // discovery, the application's name for leftovers and removals, the folder
    // for an analysis, "status <n>" for the n-th status request), until
    // released.
    void hold(EngineCall kind);
    // The keys of the calls of this kind that are waiting, in arrival order.
    std::vector<std::string> held(EngineCall kind) const;
    // Lets the waiting call with this key go on (the oldest, if several).
    void release(EngineCall kind, const std::string& key);
    // Stops holding any kind and lets every waiting call go on.
    void releaseAll();

    // Moving this path to the Trash fails with `error`.
    void failMoving(const std::string& path, std::errc error);

    // The snapshot a status request returns; by default host "fixture" and
    // the fixture home's Trash size as measured at the call.
    void setStatus(std::optional<SystemStatus> status);

private:
    struct Waiting {
        EngineCall kind;
        std::string key;
        bool isReleased = false;
    };

    // Counts the call and, while its kind is held, waits for its release.
    void enter(EngineCall kind, const std::string& key);
    void leave(EngineCall kind);

    mutable std::mutex lock_;
    std::condition_variable released_;
    std::map<EngineCall, int> started_;
    std::map<EngineCall, int> finished_;
    std::set<EngineCall> heldKinds_;
    std::vector<Waiting*> waiting_;
    std::map<std::string, std::errc> failingPaths_;
    std::optional<SystemStatus> status_;
    std::atomic<int> statusCalls_ { 0 };
};

} // namespace vexo
