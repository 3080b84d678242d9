#include "app/model/AppModel.h"

#include "app/model/LineInbox.h"
#include "app/model/LogDates.h"
#include "app/model/LogText.h"

#include <QElapsedTimer>
#include <QTimer>

#include <limits>

namespace vexo {
namespace {

// A drain takes sink lines in batches for at most this long, then yields to
// the event loop, so a worker that floods the log never freezes the window.
// Later drains of the same burst run from a zero timer: timers take turns
// with the window's own timers and input, while a stream of posted calls can
// keep the window's timers waiting.
constexpr std::size_t drainBatch = 256;
constexpr qint64 drainBudgetMilliseconds = 8;

} // namespace

void AppModel::append(const LogLine& line)
{
    flushInbox();
    appendBatch({ line });
}

void AppModel::append(LogLine::Kind kind, const QString& text)
{
    flushInbox();
    appendBatch({ LogLine::make(kind, text, now()) });
}

QString AppModel::logText() const
{
    return logTextOf(log_);
}

void AppModel::clearLog()
{
    log_.clear();
    sessionLines_.clear();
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
    QElapsedTimer elapsed;
    elapsed.start();
    bool hasTakenLines = false;
    while (elapsed.elapsed() < drainBudgetMilliseconds) {
        std::vector<SinkLine> lines = inbox_->take(drainBatch);
        if (lines.empty())
            break;
        hasTakenLines = true;
        appendSinkLines(lines);
    }
    // A burst ends only when a drain finds nothing waiting.
    if (hasTakenLines || !inbox_->finishDrainIfEmpty())
        drainTimer_->start();
}

void AppModel::flushInbox()
{
    std::vector<SinkLine> lines = inbox_->take(std::numeric_limits<std::size_t>::max());
    if (!lines.empty())
        appendSinkLines(lines);
}

void AppModel::appendSinkLines(std::vector<SinkLine>& sent)
{
    // Lines are dated when they join the log.
    const QDateTime date = now();
    std::vector<LogLine> lines;
    lines.reserve(sent.size());
    for (SinkLine& line : sent)
        lines.push_back(LogLine::make(line.kind, std::move(line.text), date));
    appendBatch(lines);
}

void AppModel::appendBatch(const std::vector<LogLine>& lines)
{
    QDateTime stampedDate;
    QString stamp;
    for (std::size_t start = 0; start < lines.size(); start += logLimit) {
        const auto count = static_cast<qsizetype>(std::min<std::size_t>(logLimit, lines.size() - start));
        const qsizetype overflow = static_cast<qsizetype>(log_.size()) + count - logLimit;
        if (overflow > 0) {
            log_.erase(log_.begin(), log_.begin() + overflow);
            emit logLinesDropped(overflow);
        }
        for (qsizetype i = 0; i < count; ++i) {
            const LogLine& line = lines[start + static_cast<std::size_t>(i)];
            log_.push_back(line);
            if (line.text.isEmpty())
                continue;
            if (line.date != stampedDate || stamp.isEmpty()) {
                stampedDate = line.date;
                stamp = u'[' + LogDates::timestamp(line.date) + QStringLiteral("] ");
            }
            sessionLines_.push_back(stamp + line.text);
            if (static_cast<qsizetype>(sessionLines_.size()) > sessionLineLimit)
                sessionLines_.pop_front();
        }
        emit logLinesAppended(count);
    }
}

} // namespace vexo
