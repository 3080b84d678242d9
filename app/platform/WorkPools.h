#pragma once

#include <QThreadPool>

#include <chrono>
#include <memory>

namespace vexo {

// The two pools that run the model's work off the GUI thread.
// userInitiated: work a person is waiting for (a clean, an analysis, app
// discovery, leftovers, a removal); it needs at least 4 threads because a
// clean may wait up to 600 s for the administrator step while an analysis or
// a discovery runs. Its threads have an 8 MB stack: libplist recurses on the
// nesting of an XML property list, and the pool's default stack can be far
// smaller. utility: background work (status sampling, history, the snapshot
// probe), at least 2 threads, at a lower priority.
class WorkPools {
public:
    WorkPools();
    WorkPools(int userInitiatedThreads, int utilityThreads);
    // Finishes as `finish` does with quitWait (unless a finish already ran out
    // of time); work still running after that is abandoned with its pool, so
    // quitting never hangs on a stuck worker.
    ~WorkPools();
    WorkPools(const WorkPools&) = delete;
    WorkPools& operator=(const WorkPools&) = delete;

    QThreadPool& userInitiated() { return *userInitiated_; }
    QThreadPool& utility() { return *utility_; }

    // Drops queued work that has not started and waits up to `limit` for the
    // running work. True when both pools are idle.
    bool finish(std::chrono::milliseconds limit);

    static constexpr std::chrono::milliseconds quitWait { 3000 };
    static constexpr unsigned userInitiatedStackSize = 8U * 1024U * 1024U;

private:
    std::unique_ptr<QThreadPool> userInitiated_;
    std::unique_ptr<QThreadPool> utility_;
    bool hasTimedOut_ = false;
};

} // namespace vexo
