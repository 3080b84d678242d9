#include "app/model/PostedCalls.h"

namespace vexo {

PostedCalls::PostedCalls(QObject* receiver)
    : shared_(std::make_shared<Shared>())
{
    shared_->receiver = receiver;
}

PostedCalls::~PostedCalls()
{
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

} // namespace vexo
