#pragma once

#include "core/engine/clean/ProgressSink.h"

#include <QObject>
#include <QString>

#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <vector>

namespace vexo {

// One line as a progress sink sent it.
struct SinkLine {
    LogLineKind kind;
    QString text;
};

// Log lines handed over by progress sinks on any thread, kept in arrival order
// until the GUI thread takes them. A push never waits for the GUI thread. The
// first line while no drain is scheduled posts one queued call of `drain` to
// the receiver; from then on the receiver schedules its own drains until one
// finds the inbox empty. So a worker that logs thousands of lines costs the
// event loop one posted call per burst, not one per line.
//
// However fast a worker logs, the inbox holds only what the receiver's lists
// could still show once it is taken: a waiting line that `kept` newer lines
// (and `keptWithText` newer lines with text) follow is dropped at once, since
// taking the newer ones would drop it anyway.
class LineInbox {
public:
    struct Limits {
        std::size_t kept = 0;
        std::size_t keptWithText = 0;
    };

    // `drain` runs on the receiver's thread; it is expected to take() lines.
    LineInbox(QObject* receiver, std::function<void()> drain, Limits limits);

    // Any thread. The text is kept with its control characters written out
    // (withVisibleControls), as a line made by LogLine::make.
    void push(LogLineKind kind, QString text);

    // The receiver's thread: up to `maximum` of the oldest lines.
    std::vector<SinkLine> take(std::size_t maximum);
    // The receiver's thread, at the end of a drain that took nothing: true
    // when the inbox is still empty, in which case the next push posts a drain
    // again; false when lines came in meanwhile and the receiver must drain
    // once more.
    bool finishDrainIfEmpty();

    // The receiver is going away: later pushes are dropped and nothing is
    // posted to it any more. Sinks keep the inbox itself alive.
    void detach();

private:
    void postLocked();

    mutable std::mutex lock_;
    std::deque<SinkLine> entries_;
    // Of entries_.
    std::size_t withText_ = 0;
    Limits limits_;
    QObject* receiver_;
    std::function<void()> drain_;
    bool isDrainScheduled_ = false;
};

} // namespace vexo
