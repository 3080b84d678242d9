#include "app/model/AppModel.h"

#include "app/model/LineInbox.h"
#include "app/model/LogDates.h"
#include "app/model/LogText.h"
#include "app/model/ThreadCpuClock.h"

#include <QTimer>
#include <QtConcurrent>

#include <limits>

namespace vexo {
namespace {

// A drain takes sink lines in batches until it has used this much of the GUI
// thread's processor time, then lets the event loop run; what is left waits
// for the next drain, a frame later. Counted on the thread's own clock, so a
// busy machine that stretches the turn does not shrink the work in it, and
// the turn (with the views' share of it) stays far under what a user notices.
constexpr std::size_t drainBatch = 512;
constexpr std::chrono::milliseconds drainBudget { 2 };
// Texts that leave the log in bulk are freed on a pool thread.
constexpr std::size_t releaseInBulk = 256;

// "[HH:mm:ss] ", the stamp of a session line added at `date`.
QString sessionStamp(const QDateTime& date)
{
    return u'[' + LogDates::timestamp(date) + QStringLiteral("] ");
}

// Moves the texts of the `count` oldest lines to `released` and drops the lines.
template <typename Lines> void releaseOldest(Lines& lines, qsizetype count, std::vector<QString>& released)
{
    if (count <= 0)
        return;
    const auto end = lines.begin() + count;
    for (auto line = lines.begin(); line != end; ++line)
        released.push_back(std::move(line->text));
    lines.erase(lines.begin(), end);
}

} // namespace

void AppModel::append(const LogLine& line)
{
    const auto before = static_cast<qsizetype>(log_.size());
    qsizetype added = takeWaitingLines();
    added += addLine(LogLine(line));
    finishAdding(before, added);
}

void AppModel::append(LogLine::Kind kind, const QString& text)
{
    append(LogLine::make(kind, text, now()));
}

QString AppModel::logText() const
{
    return logTextOf(log_);
}

std::deque<QString> AppModel::sessionLines() const
{
    std::deque<QString> lines;
    for (const SessionLine& line : sessionLines_)
        lines.push_back(line.joined());
    return lines;
}

void AppModel::clearLog()
{
    releaseOldest(log_, static_cast<qsizetype>(log_.size()), released_);
    releaseOldest(sessionLines_, static_cast<qsizetype>(sessionLines_.size()), released_);
    releaseTexts();
    emit logReset();
}

ProgressSink AppModel::makeProgressSink() const
{
    // Holds the inbox, never the model: a late line after the model is gone is dropped.
    return ProgressSink([inbox = inbox_](LogLineKind kind, const std::string& text) {
        inbox->push(kind, QString::fromStdString(text));
    });
}

void AppModel::drainInbox()
{
    const ThreadCpuTimer spent;
    const auto before = static_cast<qsizetype>(log_.size());
    qsizetype added = 0;
    while (spent.elapsed() < drainBudget) {
        std::vector<SinkLine> lines = inbox_->take(drainBatch);
        if (lines.empty())
            break;
        added += addSinkLines(lines);
    }
    finishAdding(before, added);
    // A burst ends only when a drain finds nothing waiting; until then the
    // next drain comes a frame later, so the views take a burst in a few
    // large steps rather than in many small ones.
    if (added > 0 || !inbox_->finishDrainIfEmpty())
        drainTimer_->start();
}

void AppModel::flushInbox()
{
    const auto before = static_cast<qsizetype>(log_.size());
    finishAdding(before, takeWaitingLines());
}

qsizetype AppModel::takeWaitingLines()
{
    std::vector<SinkLine> lines = inbox_->take(std::numeric_limits<std::size_t>::max());
    return lines.empty() ? 0 : addSinkLines(lines);
}

qsizetype AppModel::addSinkLines(std::vector<SinkLine>& sent)
{
    // Lines are dated when they join the log.
    const QDateTime date = now();
    const QString stamp = sessionStamp(date);
    // Of a batch larger than the log, only the newest lines stay in it.
    const std::size_t firstLogged = sent.size() > logLimit ? sent.size() - logLimit : 0;
    for (std::size_t i = 0; i < sent.size(); ++i) {
        SinkLine& line = sent[i];
        if (!line.text.isEmpty())
            sessionLines_.push_back({ stamp, line.text });
        if (i >= firstLogged)
            log_.push_back(LogLine::make(line.kind, std::move(line.text), date));
    }
    trimLog();
    return static_cast<qsizetype>(sent.size());
}

qsizetype AppModel::addLine(LogLine line)
{
    if (!line.text.isEmpty())
        sessionLines_.push_back({ sessionStamp(line.date), line.text });
    log_.push_back(std::move(line));
    trimLog();
    return 1;
}

void AppModel::trimLog()
{
    releaseOldest(log_, static_cast<qsizetype>(log_.size()) - logLimit, released_);
    releaseOldest(sessionLines_, static_cast<qsizetype>(sessionLines_.size()) - sessionLineLimit, released_);
}

void AppModel::finishAdding(qsizetype sizeBefore, qsizetype added)
{
    releaseTexts();
    if (added == 0)
        return;
    // A view mirrors the log from these two: the oldest lines it had that are
    // gone, then the newest lines that are new (never more than the log holds).
    const auto size = static_cast<qsizetype>(log_.size());
    const qsizetype arrived = std::min(added, size);
    const qsizetype dropped = sizeBefore - (size - arrived);
    if (dropped > 0)
        emit logLinesDropped(dropped);
    emit logLinesAppended(arrived);
}

void AppModel::releaseTexts()
{
    if (released_.size() < releaseInBulk) {
        released_.clear();
        return;
    }
    // The texts were made on the workers' threads; freeing thousands of them
    // is work the GUI thread need not do.
    static_cast<void>(QtConcurrent::run(&utilityPool(), [texts = std::move(released_)] {}));
    released_ = {};
}

} // namespace vexo
