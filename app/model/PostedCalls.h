#pragma once

#include <QObject>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>

namespace vexo {

// Calls handed from any thread to the thread of one object, without waiting
// and in the order they were posted. Owned by that object: once the owner
// goes, later posts are dropped, so a worker that outlives the object never
// reaches it (calls already posted go with the object's pending events).
class PostedCalls {
    struct Shared {
        std::mutex lock;
        QObject* receiver;
    };

public:
    explicit PostedCalls(QObject* receiver);
    ~PostedCalls();
    PostedCalls(const PostedCalls&) = delete;
    PostedCalls& operator=(const PostedCalls&) = delete;

    // What a worker keeps; copyable, any thread.
    class Poster {
    public:
        void operator()(std::function<void()> call) const;

        // Posts the call, then waits until it has run on the owner's thread;
        // true when it has. Gives up, returning false, as soon as the owner
        // is gone, `givesUp` says so (asked every few milliseconds) or
        // `limit` has passed, so a thread the owner waits for at shutdown is
        // never held. Never call it on the owner's thread.
        bool awaited(std::function<void()> call, const std::function<bool()>& givesUp,
            std::chrono::milliseconds limit) const;

    private:
        friend class PostedCalls;
        explicit Poster(std::shared_ptr<Shared> shared)
            : shared_(std::move(shared))
        {
        }
        std::shared_ptr<Shared> shared_;
    };

    Poster poster() const { return Poster(shared_); }

private:
    std::shared_ptr<Shared> shared_;
};

} // namespace vexo
