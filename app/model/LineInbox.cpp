#include "app/model/LineInbox.h"

#include "app/model/VisibleControls.h"

#include <QMetaObject>

namespace vexo {

LineInbox::LineInbox(QObject* receiver, std::function<void()> drain, Limits limits)
    : limits_(limits)
    , receiver_(receiver)
    , drain_(std::move(drain))
{
}

void LineInbox::push(LogLineKind kind, QString text)
{
    // Written out here, on the sending thread: from the inbox the text goes
    // to the console and to the operation log file alike, and must break a
    // line in neither.
    text = withVisibleControls(std::move(text));
    // Dropped lines are freed here, on the sending thread, after the lock.
    std::vector<SinkLine> dropped;
    std::lock_guard guard(lock_);
    if (receiver_ == nullptr)
        return;
    if (!text.isEmpty())
        ++withText_;
    entries_.push_back({ kind, std::move(text) });
    while (entries_.size() > limits_.kept) {
        const bool hasText = !entries_.front().text.isEmpty();
        if (hasText && withText_ - 1 < limits_.keptWithText)
            break;
        withText_ -= hasText ? 1 : 0;
        dropped.push_back(std::move(entries_.front()));
        entries_.pop_front();
    }
    if (!isDrainScheduled_)
        postLocked();
}

std::vector<SinkLine> LineInbox::take(std::size_t maximum)
{
    std::lock_guard guard(lock_);
    const std::size_t count = std::min(maximum, entries_.size());
    std::vector<SinkLine> taken(std::make_move_iterator(entries_.begin()),
        std::make_move_iterator(entries_.begin() + static_cast<std::ptrdiff_t>(count)));
    entries_.erase(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(count));
    for (const SinkLine& line : taken) {
        if (!line.text.isEmpty())
            --withText_;
    }
    return taken;
}

bool LineInbox::finishDrainIfEmpty()
{
    std::lock_guard guard(lock_);
    if (!entries_.empty())
        return false;
    isDrainScheduled_ = false;
    return true;
}

void LineInbox::detach()
{
    std::lock_guard guard(lock_);
    receiver_ = nullptr;
    entries_.clear();
    withText_ = 0;
}

void LineInbox::postLocked()
{
    // Posting under the lock: detach() takes the same lock, so the receiver
    // cannot be destroyed halfway through; once posted, Qt drops the call if
    // the receiver goes away before it runs.
    isDrainScheduled_ = true;
    QMetaObject::invokeMethod(receiver_, drain_, Qt::QueuedConnection);
}

} // namespace vexo
