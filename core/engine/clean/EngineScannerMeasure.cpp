#include "core/engine/clean/EngineScanner.h"

#include "core/engine/catalog/EngineCatalog.h"
#include "core/engine/clean/ScannerMeasurement.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

namespace vexo::EngineScanner {

namespace detail {

// Shared by the waiting scan and the measuring thread; lives as long as either
// holds it, so an abandoned thread can still finish and store its result.
struct PendingMeasurement {
    std::mutex lock;
    std::condition_variable finished;
    // A steady clock: a change of the wall clock must not look like a stall.
    std::chrono::steady_clock::time_point lastStep = std::chrono::steady_clock::now();
    bool abandoned = false;
    bool isDone = false;
    std::optional<Measurement> result;
};

} // namespace detail

namespace {

using detail::PendingMeasurement;

// The threads that measure, kept for a while after their job so that a scan of
// thousands of children does not start and tear down a thread for each (which
// costs more than measuring a small child). A job never waits for a busy
// thread: without an idle one a new thread starts, so a walk stuck in the
// kernel holds only its own thread.
class MeasuringThreads {
public:
    static MeasuringThreads& shared()
    {
        // Never destroyed: detached threads may still be serving at exit.
        static MeasuringThreads* const threads = new MeasuringThreads;
        return *threads;
    }

    // False when no thread could be started for the job.
    bool run(std::function<void()> job)
    {
        std::unique_lock lock(lock_);
        jobs_.push_back(std::move(job));
        if (jobs_.size() <= idle_) {
            wake_.notify_one();
            return true;
        }
        try {
            std::thread([this] { serve(); }).detach();
        } catch (const std::system_error&) {
            jobs_.pop_back();
            return false;
        }
        return true;
    }

private:
    static constexpr std::chrono::seconds idleLimit { 2 };

    void serve()
    {
        std::unique_lock lock(lock_);
        for (;;) {
            ++idle_;
            const bool hasJob = wake_.wait_for(lock, idleLimit, [this] { return !jobs_.empty(); });
            --idle_;
            if (!hasJob)
                return;
            std::function<void()> job = std::move(jobs_.front());
            jobs_.pop_front();
            lock.unlock();
            job();
            lock.lock();
        }
    }

    std::mutex lock_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    std::size_t idle_ = 0;
};

Measurement gaveUp(bool wasCancelled)
{
    Measurement measurement;
    measurement.wasCancelled = wasCancelled;
    return measurement;
}

// Used only when no thread can be started: the walk runs here, and a Stop still
// ends it at the next entry.
Measurement measureInPlace(const std::string& path, std::int64_t maximumEntries,
    const std::function<bool()>& isCancelled, const EntryNoter& noteEntry)
{
    Measurement measurement;
    bool wasStopped = false;
    DiskUsage usage = diskUsage(path, maximumEntries, measurement.visitedFiles, measurement.unreadable, true, [&] {
        wasStopped = isCancelled && isCancelled();
        return !wasStopped;
    }, noteEntry);
    if (wasStopped)
        return gaveUp(true);
    measurement.usage = usage;
    return measurement;
}

} // namespace

namespace detail {

bool suggestsKeptFile(std::string_view name, bool isDirectory)
{
    return !isDirectory && (EngineCatalog::suggestsModel(name) || EngineCatalog::isTerraformProviderName(name));
}

std::shared_ptr<PendingMeasurement> startMeasurement(const std::string& path, const std::function<bool()>& isCancelled,
    const MeasureSettings& settings, const EntryNoter& noteEntry)
{
    auto pending = std::make_shared<PendingMeasurement>();

    auto work = [pending, path, maximumEntries = settings.maximumEntries, beforeStep = settings.beforeStep, noteEntry] {
        Measurement measurement;
        const auto onStep = [&pending, &beforeStep] {
            if (beforeStep)
                beforeStep();
            std::lock_guard guard(pending->lock);
            pending->lastStep = std::chrono::steady_clock::now();
            return !pending->abandoned;
        };
        measurement.usage = diskUsage(
            path, maximumEntries, measurement.visitedFiles, measurement.unreadable, true, onStep, noteEntry);
        std::lock_guard guard(pending->lock);
        pending->result = std::move(measurement);
        pending->isDone = true;
        pending->finished.notify_all();
    };

    if (!MeasuringThreads::shared().run(std::move(work))) {
        pending->result = measureInPlace(path, settings.maximumEntries, isCancelled, noteEntry);
        pending->isDone = true;
    }
    return pending;
}

Measurement awaitMeasurement(
    PendingMeasurement& pending, const std::function<bool()>& isCancelled, const MeasureSettings& settings)
{
    std::unique_lock lock(pending.lock);
    for (;;) {
        if (pending.finished.wait_for(lock, settings.slice, [&pending] { return pending.isDone; }))
            return pending.result ? std::move(*pending.result) : gaveUp(false);

        // The cancellation test takes the run's own lock; never hold both.
        lock.unlock();
        const bool isStopped = isCancelled && isCancelled();
        lock.lock();
        if (isStopped) {
            pending.abandoned = true;
            return gaveUp(true);
        }
        if (pending.isDone)
            continue;
        if (std::chrono::steady_clock::now() - pending.lastStep > settings.stallLimit) {
            pending.abandoned = true;
            return gaveUp(false);
        }
    }
}

void abandon(PendingMeasurement& pending)
{
    std::lock_guard guard(pending.lock);
    pending.abandoned = true;
}

} // namespace detail

Measurement measure(const std::string& path, const std::function<bool()>& isCancelled, const MeasureSettings& settings)
{
    const auto pending = detail::startMeasurement(path, isCancelled, settings);
    return detail::awaitMeasurement(*pending, isCancelled, settings);
}

} // namespace vexo::EngineScanner
