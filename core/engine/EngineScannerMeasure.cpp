#include "core/engine/EngineScanner.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

namespace vexo::EngineScanner {

namespace {

// Shared by the waiting scan and the measuring thread; lives as long as either
// holds it, so an abandoned thread can still finish and store its result.
struct Progress {
    std::mutex lock;
    std::condition_variable finished;
    // A steady clock: a change of the wall clock must not look like a stall.
    std::chrono::steady_clock::time_point lastStep = std::chrono::steady_clock::now();
    bool abandoned = false;
    bool isDone = false;
    std::optional<Measurement> result;
};

Measurement gaveUp(bool wasCancelled)
{
    Measurement measurement;
    measurement.wasCancelled = wasCancelled;
    return measurement;
}

// Used only when no thread can be started: the walk runs here, and a Stop still
// ends it at the next entry.
Measurement measureInPlace(
    const std::string& path, std::int64_t maximumEntries, const std::function<bool()>& isCancelled)
{
    Measurement measurement;
    bool wasStopped = false;
    DiskUsage usage = diskUsage(path, maximumEntries, measurement.visitedFiles, measurement.unreadable, true, [&] {
        wasStopped = isCancelled && isCancelled();
        return !wasStopped;
    });
    if (wasStopped)
        return gaveUp(true);
    measurement.usage = usage;
    return measurement;
}

} // namespace

Measurement measure(const std::string& path, const std::function<bool()>& isCancelled, const MeasureSettings& settings)
{
    auto progress = std::make_shared<Progress>();

    auto work = [progress, path, maximumEntries = settings.maximumEntries, beforeStep = settings.beforeStep] {
        Measurement measurement;
        const auto onStep = [&progress, &beforeStep] {
            if (beforeStep)
                beforeStep();
            std::lock_guard guard(progress->lock);
            progress->lastStep = std::chrono::steady_clock::now();
            return !progress->abandoned;
        };
        measurement.usage
            = diskUsage(path, maximumEntries, measurement.visitedFiles, measurement.unreadable, true, onStep);
        std::lock_guard guard(progress->lock);
        progress->result = std::move(measurement);
        progress->isDone = true;
        progress->finished.notify_all();
    };

    try {
        std::thread(std::move(work)).detach();
    } catch (const std::system_error&) {
        return measureInPlace(path, settings.maximumEntries, isCancelled);
    }

    std::unique_lock lock(progress->lock);
    for (;;) {
        if (progress->finished.wait_for(lock, settings.slice, [&progress] { return progress->isDone; }))
            return progress->result ? std::move(*progress->result) : gaveUp(false);

        // The cancellation test takes the run's own lock; never hold both.
        lock.unlock();
        const bool isStopped = isCancelled && isCancelled();
        lock.lock();
        if (isStopped) {
            progress->abandoned = true;
            return gaveUp(true);
        }
        if (progress->isDone)
            continue;
        if (std::chrono::steady_clock::now() - progress->lastStep > settings.stallLimit) {
            progress->abandoned = true;
            return gaveUp(false);
        }
    }
}

} // namespace vexo::EngineScanner
