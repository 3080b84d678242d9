/*
 * Checks how an AppModel carries a run from beginRun through its output to completeRun, and how it
 * keeps the log. A worker writes through the sink in the run's context, the lines reach the model
 * by way of the event loop, and completeRun takes in what still waits before it writes the closing
 * line. Two lists take the lines: the log, capped at 4000, and the session lines, capped at 20000
 * and without empty ones. Signals announce what was appended and dropped, and the fixture's clock
 * fixes times and durations.
 */
#include "qtsupport/EventLoop.h"
#include "qtsupport/ModelFixture.h"

#include <QSignalSpy>
#include <QtConcurrent>
#include <gtest/gtest.h>

namespace vexo {
namespace {

using test::ModelFixture;
using Kind = LogLine::Kind;

QStringList texts(const std::deque<LogLine>& lines)
{
    QStringList result;
    for (const LogLine& line : lines)
        result.append(line.text);
    return result;
}

TEST(ModelRuns, BeginRunSetsTheRunUpAndRefusesASecondOne)
{
    ModelFixture fixture;
    AppModel& model = fixture.model();
    model.setOpenConsoleOnRun(true);

    const auto context
        = model.beginRun(QStringLiteral("Cleanup preview"), { QStringLiteral("clean"), QStringLiteral("--dry-run") });
    ASSERT_TRUE(context);
    EXPECT_TRUE(model.isRunning());
    EXPECT_EQ(model.runningTitle(), QStringLiteral("Cleanup preview"));
    EXPECT_EQ(model.runningCommandLine(), QStringLiteral("clean --dry-run"));
    EXPECT_EQ(model.currentFlag(), context->flag);
    EXPECT_TRUE(model.isConsoleVisible());
    // The run opens with a notice and then its command line, so output starts at index 2; tests
    // below count on that.
    ASSERT_EQ(model.log().size(), 2U);
    EXPECT_EQ(model.log()[0].kind, Kind::notice);
    EXPECT_EQ(model.log()[1].kind, Kind::command);
    EXPECT_EQ(model.log()[1].date, fixture.startTime());

    const auto second = model.beginRun(QStringLiteral("Cleanup"), { QStringLiteral("clean") });
    EXPECT_FALSE(second);
    EXPECT_EQ(model.log().back().kind, Kind::warning);
    EXPECT_EQ(model.log().back().text, QStringLiteral("An operation is already running; wait for it to finish."));
    EXPECT_EQ(model.runningTitle(), QStringLiteral("Cleanup preview"));
    EXPECT_EQ(model.currentFlag(), context->flag);
    // The refused run adds just its warning: notice, command and warning make 3.
    EXPECT_EQ(model.sessionLines().size(), 3U);
}

TEST(ModelRuns, ClosingLinesSayHowTheRunEnded)
{
    // One way for a run to end. Without a wasCancelled value, completeRun decides from the flag
    // and the status: a stop with status 1 counts as cancelled, while a stop with status 0 still
    // ends as a success. A given true decides by itself, so status 0 without a stop then reads as
    // stopped.
    struct Case {
        bool stop;
        qint32 status;
        std::optional<bool> wasCancelled;
        std::chrono::milliseconds duration;
        Kind kind;
        const char* closing;
        bool cancelledInSummary;
    };
    using std::chrono::milliseconds;
    const Case cases[] = {
        { true, 1, std::nullopt, milliseconds(5000), Kind::warning, "Stopped after 5s.", true },
        { false, 0, true, milliseconds(5000), Kind::warning, "Stopped after 5s.", true },
        { false, 1, false, milliseconds(65000), Kind::error, "Finished with 1 problem(s) in 1m 5s.", false },
        { true, 0, false, milliseconds(400), Kind::success, "Finished in 0.4s.", false },
    };
    for (const Case& c : cases) {
        ModelFixture fixture;
        fixture.volumes->setAnswer(VolumeCapacities { 77, 100 });
        AppModel& model = fixture.model();
        const auto context = model.beginRun(QStringLiteral("Cleanup"), { QStringLiteral("clean") });
        ASSERT_TRUE(context);
        if (c.stop)
            model.stopCurrentRun();
        // Moves the fixture's clock instead of waiting: 65000 ms reads as 1m 5s, and 400 ms, under
        // a second, as 0.4s.
        fixture.clock->advance(c.duration);
        model.completeRun(*context, c.status, c.wasCancelled);

        EXPECT_EQ(model.log().back().kind, c.kind) << c.closing;
        EXPECT_EQ(model.log().back().text, QString::fromUtf8(c.closing));
        ASSERT_TRUE(model.lastRun());
        EXPECT_EQ(model.lastRun()->wasCancelled, c.cancelledInSummary);
        EXPECT_EQ(model.lastRun()->status, c.status);
        EXPECT_EQ(model.lastRun()->finishedAt, fixture.startTime().addMSecs(c.duration.count()));
        EXPECT_FALSE(model.isRunning());
        EXPECT_EQ(model.runningTitle(), std::nullopt);
        EXPECT_EQ(model.runningCommandLine(), std::nullopt);
        EXPECT_EQ(model.currentFlag(), nullptr);
        EXPECT_EQ(model.freeSpaceBytes(), 77);
    }
}

TEST(ModelRuns, StopWarnsThenSetsTheFlagAndDoesNothingWhenIdle)
{
    ModelFixture fixture;
    AppModel& model = fixture.model();
    model.stopCurrentRun();
    EXPECT_TRUE(model.log().empty());

    const auto context = model.beginRun(QStringLiteral("Cleanup"), { QStringLiteral("clean") });
    ASSERT_TRUE(context);
    // Starts as true, so the check below also fails when no line is announced at all. The slot
    // runs inside the emission, as sender and receiver are the same object in one thread, and thus
    // sees the flag as it was when the warning was logged.
    bool wasSetWhenLogged = true;
    QObject::connect(
        &model, &AppModel::logLinesAppended, &model, [&] { wasSetWhenLogged = context->flag->isCancelled(); });
    model.stopCurrentRun();
    EXPECT_FALSE(wasSetWhenLogged);
    EXPECT_TRUE(context->flag->isCancelled());
    EXPECT_EQ(model.log().back().text,
        QStringLiteral("Stopping — the current location is finished first, then the run ends."));
    EXPECT_TRUE(model.isRunning());
}

TEST(ModelRuns, SinkLinesFromAWorkerArriveInOrder)
{
    ModelFixture fixture;
    AppModel& model = fixture.model();
    const auto context = model.beginRun(QStringLiteral("Cleanup"), { QStringLiteral("clean") });
    ASSERT_TRUE(context);
    // Moved before the sink is used, so the worker's lines carry 09:41:03 while the opening lines
    // keep the start time.
    fixture.clock->advance(std::chrono::seconds(3));

    constexpr int count = 3000;
    const ProgressSink sink = context->sink;
    QFuture<void> worker = QtConcurrent::run(&model.userInitiatedPool(), [sink] {
        for (int i = 0; i < count; ++i)
            sink(i % 2 == 0 ? LogLineKind::output : LogLineKind::success, "line " + std::to_string(i));
    });
    ASSERT_TRUE(test::finishes(worker));
    // The finished worker has only sent its lines; the event loop still has to deliver them. 3002
    // lines stay under the limit of 4000, so none is dropped and line i sits at index 2 + i.
    ASSERT_TRUE(test::spinUntil([&] { return model.log().size() == 2 + count; }));

    for (int i = 0; i < count; ++i) {
        const LogLine& line = model.log()[2 + static_cast<std::size_t>(i)];
        ASSERT_EQ(line.text, QStringLiteral("line %1").arg(i));
        EXPECT_EQ(line.kind, i % 2 == 0 ? Kind::output : Kind::success);
        EXPECT_EQ(line.date, fixture.startTime().addSecs(3));
    }
    EXPECT_EQ(model.sessionLines().back(), QStringLiteral("[09:41:03] line 2999"));
}

TEST(ModelRuns, AFloodOfSinkLinesKeepsTheNewestAndAnnouncesWhatAViewNeeds)
{
    ModelFixture fixture;
    AppModel& model = fixture.model();
    const auto context = model.beginRun(QStringLiteral("Cleanup"), { QStringLiteral("clean") });
    ASSERT_TRUE(context);
    auto shown = static_cast<qsizetype>(model.log().size());
    bool isInStep = true;
    QObject::connect(&model, &AppModel::logLinesDropped, &model, [&](qsizetype count) { shown -= count; });
    QObject::connect(&model, &AppModel::logLinesAppended, &model, [&](qsizetype count) {
        shown += count;
        // A view mirrors the log from the signals: never more new lines than
        // the log holds, and the sizes agree after each step.
        isInStep = isInStep && count <= static_cast<qsizetype>(model.log().size())
            && shown == static_cast<qsizetype>(model.log().size());
    });

    // More than both lists keep, every tenth line empty; sent faster than the
    // event loop takes them.
    constexpr int count = 50000;
    const ProgressSink sink = context->sink;
    QFuture<void> worker = QtConcurrent::run(&model.userInitiatedPool(), [sink] {
        for (int i = 0; i < count; ++i)
            sink(LogLineKind::output, i % 10 == 9 ? std::string() : "line " + std::to_string(i));
    });
    ASSERT_TRUE(test::finishes(worker));
    // With 50000 lines, 49999 is empty and 49998 is the last with text, so it ends at index 3998
    // of the full log. Waiting for that text matters, as the log can be full before the last lines
    // arrive; the size test comes first and keeps the index in range.
    const QString last = QStringLiteral("line %1").arg(count - 2);
    // The last line sent is empty, the one before it the last with text.
    ASSERT_TRUE(test::spinUntil([&] { return model.log().size() == 4000U && model.log()[3998].text == last; }));

    EXPECT_TRUE(isInStep);
    EXPECT_EQ(shown, 4000);
    // The newest 4000 lines, in order, and the newest 20000 with text.
    for (std::size_t i = 0; i < 4000; ++i) {
        const int number = count - 4000 + static_cast<int>(i);
        ASSERT_EQ(model.log()[i].text, number % 10 == 9 ? QString() : QStringLiteral("line %1").arg(number));
    }
    const std::deque<QString> session = model.sessionLines();
    ASSERT_EQ(session.size(), 20000U);
    EXPECT_TRUE(session.back().endsWith(QStringLiteral("] ") + last));
    // The newest 20000 lines with text begin 22223 lines from the end.
    EXPECT_TRUE(session.front().endsWith(QStringLiteral("] line %1").arg(count - 22223)));
}

TEST(ModelRuns, CompletingARunTakesItsWaitingOutputFirst)
{
    ModelFixture fixture;
    AppModel& model = fixture.model();
    const auto context = model.beginRun(QStringLiteral("Cleanup"), { QStringLiteral("clean") });
    ASSERT_TRUE(context);
    // Sent, but not yet delivered by the event loop.
    context->sink(LogLineKind::output, "last item");
    // The waiting line has to be taken in before the closing line is written, or the item would
    // follow it. What the event loop delivers afterwards must add nothing, which the last check
    // shows: the log stays at 4 lines.
    model.completeRun(*context, 0);

    const QStringList lines = texts(model.log());
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[2], QStringLiteral("last item"));
    EXPECT_EQ(lines[3], QStringLiteral("Finished in 0.0s."));
    test::processPostedEvents();
    EXPECT_EQ(model.log().size(), 4U);
}

TEST(ModelLog, KeepsTheNewestLinesAndAnnouncesTheChanges)
{
    ModelFixture fixture;
    AppModel& model = fixture.model();
    qsizetype appended = 0;
    qsizetype dropped = 0;
    QObject::connect(&model, &AppModel::logLinesAppended, &model, [&](qsizetype count) {
        appended += count;
        // A view mirrors the log from the signals; they must add up at every step.
        EXPECT_EQ(static_cast<qsizetype>(model.log().size()), appended - dropped);
    });
    QObject::connect(&model, &AppModel::logLinesDropped, &model, [&](qsizetype count) { dropped += count; });

    for (int i = 1; i <= AppModel::logLimit + 1; ++i)
        model.append(Kind::output, QStringLiteral("line %1").arg(i));
    EXPECT_EQ(model.log().size(), 4000U);
    EXPECT_EQ(model.log().front().text, QStringLiteral("line 2"));
    EXPECT_EQ(appended, 4001);
    EXPECT_EQ(dropped, 1);

    for (int i = AppModel::logLimit + 2; i <= AppModel::sessionLineLimit + 1; ++i)
        model.append(Kind::output, QStringLiteral("line %1").arg(i));
    EXPECT_EQ(model.sessionLines().size(), 20000U);
    EXPECT_EQ(model.sessionLines().front(), QStringLiteral("[09:41:00] line 2"));
    // After 20001 lines the log holds the newest 4000, which are 16002 to 20001.
    EXPECT_EQ(model.log().front().text, QStringLiteral("line 16002"));

    QSignalSpy reset(&model, &AppModel::logReset);
    model.clearLog();
    EXPECT_EQ(reset.count(), 1);
    EXPECT_TRUE(model.log().empty());
    EXPECT_TRUE(model.sessionLines().empty());
}

TEST(ModelLog, EmptyLinesShowInTheTextButNotInTheSessionLines)
{
    ModelFixture fixture;
    AppModel& model = fixture.model();
    EXPECT_EQ(model.logText(), QString());
    model.append(Kind::notice, QStringLiteral("first"));
    // 61 seconds carry the stamp from 09:41:00 to 09:42:01. In the text the empty line keeps its
    // stamp and the space after it.
    fixture.clock->advance(std::chrono::seconds(61));
    model.append(Kind::output, QString());
    model.append(Kind::output, QStringLiteral("third"));

    EXPECT_EQ(model.logText(), QStringLiteral("[09:41:00] first\n[09:42:01] \n[09:42:01] third"));
    EXPECT_EQ(
        model.sessionLines(), (std::deque { QStringLiteral("[09:41:00] first"), QStringLiteral("[09:42:01] third") }));
}

} // namespace
} // namespace vexo
