/*
 * Lets worker threads hand calls to an object that may be destroyed before they finish. Owner and
 * posters share one small block with a lock and the receiver's pointer; the block outlives the
 * owner, and a null pointer in it tells posters that the owner is gone.
 */
#include "app/model/PostedCalls.h"

#include <condition_variable>

namespace vexo {

PostedCalls::PostedCalls(QObject* receiver)
    : shared_(std::make_shared<Shared>())
{
    shared_->receiver = receiver;
}

PostedCalls::~PostedCalls()
{
    // Waits for a post in progress, so none can use the receiver once this returns.
    std::lock_guard guard(shared_->lock);
    shared_->receiver = nullptr;
}

void PostedCalls::Poster::operator()(std::function<void()> call) const
{
    // Posting under the lock: the owner cannot go between the test and the post.
    std::lock_guard guard(shared_->lock);
    if (shared_->receiver)
        QMetaObject::invokeMethod(shared_->receiver, std::move(call), Qt::QueuedConnection);
}

bool PostedCalls::Poster::awaited(
    std::function<void()> call, const std::function<bool()>& givesUp, std::chrono::milliseconds limit) const
{
    struct Taken {
        std::mutex lock;
        std::condition_variable done;
        bool hasRun = false;
    };
    // Shared, because the waiter may give up and return while the call is still queued; the call
    // is not withdrawn and may run later.
    const auto taken = std::make_shared<Taken>();
    (*this)([call = std::move(call), taken] {
        // Run without the lock, so the waiter can keep testing whether to give up during a long
        // call.
        call();
        std::lock_guard guard(taken->lock);
        taken->hasRun = true;
        taken->done.notify_all();
    });
    constexpr std::chrono::milliseconds slice { 10 };
    const auto deadline = std::chrono::steady_clock::now() + limit;
    std::unique_lock guard(taken->lock);
    while (!taken->hasRun) {
        if (taken->done.wait_for(guard, slice, [&taken] { return taken->hasRun; }))
            break;
        // The tests take other locks: never hold this one meanwhile.
        guard.unlock();
        const bool isOwnerGone = [this] {
            std::lock_guard ownerGuard(shared_->lock);
            return shared_->receiver == nullptr;
        }();
        const bool isGivenUp = isOwnerGone || (givesUp && givesUp()) || std::chrono::steady_clock::now() >= deadline;
        guard.lock();
        // Read again under the lock: a call that finished during the tests still counts as run,
        // even past the deadline.
        if (isGivenUp)
            return taken->hasRun;
    }
    return true;
}

} // namespace vexo
