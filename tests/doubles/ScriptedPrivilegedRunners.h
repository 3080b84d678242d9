#pragma once

#include "app/platform/PrivilegedRunners.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace vexo {

// The test double: runners over the test's own script function and roots
// (by default a script that fails and the system's roots, so nothing is ever
// elevated), counting the runners made and the script runs.
class ScriptedPrivilegedRunners final : public PrivilegedRunners {
public:
    using ScriptFunction = PrivilegedRemovalRunner::ScriptFunction;

    PrivilegedRemovalRunner makeRunner(double timeout) const override
    {
        std::lock_guard guard(lock_);
        ++runnersMade_;
        lastTimeout_ = timeout;
        // Holds the counter, not the double: a runner may outlive it.
        ScriptFunction counted
            = [runs = scriptRuns_, script = script_](const std::string& listPath, const std::string& digest,
                  const PrivilegedRemovalRunner::CancellationTest& isCancelled) {
                  ++*runs;
                  return script ? script(listPath, digest, isCancelled)
                                : PrivilegedRemovalRunner::ScriptOutcome::failed("No administrator step in tests.");
              };
        return PrivilegedRemovalRunner(std::move(counted), temporaryDirectory_, roots_);
    }

    // The runners made from now on run `script` over `roots`, with their
    // working folders inside `temporaryDirectory`.
    void setScript(ScriptFunction script, std::vector<std::string> roots, std::string temporaryDirectory)
    {
        std::lock_guard guard(lock_);
        script_ = std::move(script);
        roots_ = std::move(roots);
        temporaryDirectory_ = std::move(temporaryDirectory);
    }

    int runnersMade() const { return runnersMade_; }
    int scriptRuns() const { return *scriptRuns_; }
    double lastTimeout() const
    {
        std::lock_guard guard(lock_);
        return lastTimeout_;
    }

private:
    mutable std::mutex lock_;
    ScriptFunction script_;
    std::vector<std::string> roots_ = PrivilegedRemoval::permittedRoots;
    std::string temporaryDirectory_;
    mutable std::atomic<int> runnersMade_ { 0 };
    std::shared_ptr<std::atomic<int>> scriptRuns_ = std::make_shared<std::atomic<int>>(0);
    mutable double lastTimeout_ = 0;
};

} // namespace vexo
