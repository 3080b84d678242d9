#pragma once

#include "core/engine/apps/EngineUninstaller.h"
#include "core/engine/apps/InstalledApp.h"
#include "core/engine/apps/LeftoverCandidate.h"
#include "core/engine/clean/EngineAnalyzer.h"
#include "core/engine/clean/EngineCleaner.h"
#include "core/engine/clean/EnginePlan.h"
#include "core/engine/guard/EngineGuard.h"
#include "core/status/StatusTexts.h"
#include "core/status/SystemStatus.h"

#include <functional>
#include <string>
#include <vector>

namespace vexo {

// The engine work the model sends to its pools, behind one interface so tests
// can point it at a fixture machine, count the calls and hold them. Every
// member is synchronous and may run on any thread, several at once; each
// takes what it needs and returns a value.
class EngineService {
public:
    virtual ~EngineService() = default;

    // The installed applications, sorted by name.
    virtual std::vector<InstalledApp> discoverApplications(const std::string& home) = 0;
    // What the application left behind, decided by `guard`, in the engine's order.
    virtual std::vector<LeftoverCandidate> findLeftovers(
        const InstalledApp& app, const std::string& home, const EngineGuard& guard)
        = 0;
    // Removes the application's plan: a Flatpak application through
    // "flatpak uninstall", every other removable item to the home Trash of
    // the guard's home in `dataHome` (the data folder checked for this
    // removal; empty for <home>/.local/share).
    virtual EngineCleanReport removeApplication(const InstalledApp& app, const EnginePlan& plan,
        const EngineGuard& guard, const std::function<bool()>& isCancelled,
        const EngineCleaner::ProgressHandler& onProgress, const std::string& dataHome)
        = 0;
    // The direct children of `root` with their sizes (at most maximumNodes of them).
    virtual EngineAnalysisResult analyzeFolder(
        const std::string& root, const EngineGuard& guard, std::int64_t maximumNodes, const std::string& home)
        = 0;
    // One status snapshot, with the size of the Trash in `dataHome` (as for
    // removeApplication); blocks for the sampling pause.
    virtual SystemStatus collectStatus(const std::string& home, const StatusTexts& texts, const std::string& dataHome)
        = 0;
    // Where the system's own folders are looked for ("/" for the program);
    // the cleanup's scans of shared system locations start there too.
    virtual const std::string& fileSystemRoot() const = 0;
};

// The engine over this machine's file system: the application and Library
// folders and the kernel's proc and sys under `fileSystemRoot` ("/" for the
// program), the flatpak program and the language that `options` name.
class LocalEngineService : public EngineService {
public:
    explicit LocalEngineService(std::string fileSystemRoot = "/", EngineUninstaller::Options options = {});

    std::vector<InstalledApp> discoverApplications(const std::string& home) override;
    std::vector<LeftoverCandidate> findLeftovers(
        const InstalledApp& app, const std::string& home, const EngineGuard& guard) override;
    EngineCleanReport removeApplication(const InstalledApp& app, const EnginePlan& plan, const EngineGuard& guard,
        const std::function<bool()>& isCancelled, const EngineCleaner::ProgressHandler& onProgress,
        const std::string& dataHome) override;
    EngineAnalysisResult analyzeFolder(
        const std::string& root, const EngineGuard& guard, std::int64_t maximumNodes, const std::string& home) override;
    SystemStatus collectStatus(const std::string& home, const StatusTexts& texts, const std::string& dataHome) override;

    const std::string& fileSystemRoot() const override { return fileSystemRoot_; }
    const EngineUninstaller::Options& options() const { return options_; }

private:
    std::string fileSystemRoot_;
    EngineUninstaller::Options options_;
};

} // namespace vexo
