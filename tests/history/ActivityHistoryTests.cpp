/*
 * Checks how stored runs become a history listing. Most tests hand entries to
 * ActivityStore::history, which orders them by start, cuts them to a limit and turns times, sizes
 * and flags into text, and then compare the result field by field. The entries come either from
 * one shared JSON text, written to a temporary folder and read by ActivityStore::load, or from
 * fixtures built in memory. The last test leaves the store out and takes an ActivityHistory to
 * JSON and back.
 */
#include "core/history/ActivityHistory.h"
#include "history/HistoryFixtures.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <unordered_set>

namespace vexo {
namespace {

using test::historyEntry;
using test::may2024;
using test::removedPath;

// Reduces a listing to its titles, so that order and cut show in one comparison. The sessions must
// be present, as they are dereferenced unchecked; a session without a command becomes "?" and
// still counts.
std::vector<std::string> commands(const ActivityHistory& history)
{
    std::vector<std::string> result;
    for (const auto& session : *history.sessions) {
        result.push_back(session.command.value_or("?"));
    }
    return result;
}

// Three runs stored out of start order, as a file written by earlier appends.
constexpr const char* fixtureFile = R"([
  {"id": "A0000000-0000-4000-8000-000000000001", "title": "Clean 10:00", "arguments": ["--caches"],
   "startedAt": "2024-05-01T10:00:00Z", "endedAt": "2024-05-01T10:01:00Z", "wasDryRun": false,
   "wasCancelled": false, "byteCount": 2048, "itemCount": 2, "failures": 0, "omittedPathCount": 0,
   "paths": [{"id": "B0000000-0000-4000-8000-000000000001", "timestamp": "2024-05-01T10:00:30Z",
              "path": "\/home\/u\/.cache\/ten", "byteCount": 2048, "failed": false}]},
  {"id": "A0000000-0000-4000-8000-000000000002", "title": "Clean 12:00", "arguments": ["--logs", "--verbose"],
   "startedAt": "2024-05-01T12:00:00Z", "endedAt": "2024-05-01T12:05:00Z", "wasDryRun": false,
   "wasCancelled": false, "byteCount": 0, "itemCount": 5, "failures": 1, "omittedPathCount": 0,
   "paths": [{"id": "B0000000-0000-4000-8000-000000000002", "timestamp": "2024-05-01T12:00:10Z",
              "path": "\/home\/u\/Library\/Logs\/a.log", "byteCount": 0, "failed": false},
             {"id": "B0000000-0000-4000-8000-000000000003", "timestamp": "2024-05-01T12:00:20Z",
              "path": "\/home\/u\/Library\/Logs\/b.log", "byteCount": 512, "failed": true}]},
  {"id": "A0000000-0000-4000-8000-000000000003", "title": "Preview 11:00", "arguments": [],
   "startedAt": "2024-05-01T11:00:00Z", "endedAt": "2024-05-01T11:00:09Z", "wasDryRun": true,
   "wasCancelled": true, "byteCount": 1500000, "itemCount": 1, "failures": 0, "omittedPathCount": 0,
   "paths": [{"id": "B0000000-0000-4000-8000-000000000004", "timestamp": "2024-05-01T11:00:05Z",
              "path": "\/home\/u\/.cache\/eleven", "byteCount": 1500000, "failed": false}]}
])";

class ActivityHistoryTest : public ::testing::Test {
protected:
    // Must stay above folder, whose initializer calls temp.path(): members are initialized in the
    // order they are declared.
    test::TempDir temp;
    std::string folder = (temp.path() / "Support").string();

    std::vector<ActivityStore::Entry> loadFixture()
    {
        // The relative path has to name the same place as folder, or load would look elsewhere and
        // find no runs.
        temp.writeFile("Support/history.json", fixtureFile);
        return ActivityStore::load(folder);
    }
};

TEST_F(ActivityHistoryTest, ListsTheNewestRunsAndTheirPathsFromTheFile)
{
    const auto entries = loadFixture();
    ASSERT_EQ(entries.size(), 3u);

    const auto all = ActivityStore::history(entries, 50, folder);
    // The file holds 10:00, 12:00, 11:00; the listing sorts by start, newest first, and 50 is more
    // than the three runs, so none is cut.
    EXPECT_EQ(commands(all), (std::vector<std::string> { "Clean 12:00", "Preview 11:00", "Clean 10:00" }));
    EXPECT_EQ(all.limit, 50);
    ASSERT_TRUE(all.logs);
    EXPECT_EQ(all.logs->operations, folder + "/history.json");
    EXPECT_EQ(all.logs->deletions, folder + "/history.json");

    const auto two = ActivityStore::history(entries, 2, folder);
    EXPECT_EQ(commands(two), (std::vector<std::string> { "Clean 12:00", "Preview 11:00" }));
    // Two paths of the 12:00 run and one of the 11:00 run make three.
    ASSERT_EQ(two.deletions->size(), 3u) << "the 10:00 run's path is left out with the run";
    const auto& deletions = *two.deletions;
    // Paths follow the order of their runs and, within a run, the stored order: a.log at 12:00:10
    // stays ahead of the later b.log.
    EXPECT_EQ(deletions[0].path, "/home/u/Library/Logs/a.log");
    EXPECT_EQ(deletions[0].raw, "removed");
    EXPECT_EQ(deletions[0].size, "Zero KB");
    EXPECT_EQ(deletions[0].command, "Clean 12:00");
    EXPECT_EQ(deletions[1].path, "/home/u/Library/Logs/b.log");
    EXPECT_EQ(deletions[1].raw, "failed");
    EXPECT_EQ(deletions[2].path, "/home/u/.cache/eleven");
    EXPECT_EQ(deletions[2].command, "Preview 11:00");
    EXPECT_FALSE(deletions[2].timestamp.value_or("").empty());
    EXPECT_EQ(deletions[0].id(), *deletions[0].path + "-" + *deletions[0].timestamp);

    const auto& clean = (*two.sessions)[0];
    EXPECT_EQ(clean.raw, "--logs --verbose (1 failed)");
    EXPECT_EQ(clean.items, 5);
    EXPECT_EQ(clean.sizeBytes, 0);
    EXPECT_EQ(clean.size, "Zero KB");
    EXPECT_NE(clean.startedAt, clean.endedAt);
    EXPECT_EQ(clean.id(), "Clean 12:00-" + *clean.startedAt + "-" + *clean.raw);
    const auto& preview = (*two.sessions)[1];
    // With no arguments the joined text is empty, so the leading space is the one that each flag
    // brings along.
    EXPECT_EQ(preview.raw, " (preview) (cancelled)");
    EXPECT_EQ(preview.sizeBytes, 1500000);
    // Sizes use decimal units: 1500000 / 1000000 is 1.5, where units of 1024 would give about 1.4.
    EXPECT_EQ(preview.size, "1.5 MB");
}

TEST_F(ActivityHistoryTest, LimitOfZeroOrBelowListsNothingAndKeepsTheLimit)
{
    const auto entries = loadFixture();
    // A negative limit turned into an unsigned count would become huge and list every run, so
    // values below zero are tried as well as zero.
    for (const std::int64_t limit : { 0, -1, -50 }) {
        const auto history = ActivityStore::history(entries, limit, folder);
        // The lists are present but empty, which differs from absent, and the limit comes back as
        // given, not raised to zero.
        EXPECT_TRUE(history.sessions->empty());
        EXPECT_TRUE(history.deletions->empty());
        EXPECT_EQ(history.limit, limit);
    }
}

TEST_F(ActivityHistoryTest, RawLineJoinsArgumentsAndFlagsInOrder)
{
    struct Case {
        std::vector<std::string> arguments;
        bool wasDryRun;
        bool wasCancelled;
        std::int64_t failures;
        std::string raw;
    };
    // The first case sets everything at once and so fixes the order: arguments, preview,
    // cancelled, failures. The last shows that a negative failure count adds no text, just like
    // zero.
    const Case cases[] = {
        { { "--all", "-v" }, true, true, 2, "--all -v (preview) (cancelled) (2 failed)" },
        { { "--all", "-v" }, false, false, 0, "--all -v" },
        { {}, false, false, 0, "" },
        { {}, true, false, 0, " (preview)" },
        { { "x" }, false, false, -3, "x" },
    };
    for (const Case& c : cases) {
        auto entry = historyEntry("run", may2024(10));
        entry.arguments = c.arguments;
        entry.wasDryRun = c.wasDryRun;
        entry.wasCancelled = c.wasCancelled;
        entry.failures = c.failures;
        const auto history = ActivityStore::history({ entry }, 1, folder);
        ASSERT_EQ(history.sessions->size(), 1u);
        EXPECT_EQ((*history.sessions)[0].raw, c.raw);
    }
}

TEST_F(ActivityHistoryTest, SameStartKeepsFileOrderAndSharesTheMinute)
{
    // The third entry starts 45 seconds after the other two, so it is listed first. Those two tie
    // at 09:15:05 and must keep their stored order, which takes a stable sort.
    auto first = historyEntry("first", may2024(9, 15, 5));
    auto second = historyEntry("second", may2024(9, 15, 5));
    auto sameMinute = historyEntry("first", may2024(9, 15, 50));
    // Sizes below zero, here -5 for the run and -1 for a path, are shown as zero.
    first.byteCount = -5;
    first.paths = { removedPath("/a", 0), removedPath("/b", -1, true) };
    const auto history = ActivityStore::history({ first, second, sameMinute }, 10, folder);
    EXPECT_EQ(commands(history), (std::vector<std::string> { "first", "first", "second" }));
    const auto& sessions = *history.sessions;
    EXPECT_EQ(sessions[0].startedAt, sessions[1].startedAt) << "shown to the minute";
    // An id is built from the command, the shown start and the raw text, so two runs of the same
    // name within a minute share it. It cannot serve as a unique key.
    EXPECT_EQ(sessions[0].id(), sessions[1].id());
    EXPECT_EQ(sessions[1].size, "Zero KB");
    ASSERT_EQ(history.deletions->size(), 2u);
    EXPECT_EQ((*history.deletions)[0].size, "Zero KB");
    EXPECT_EQ((*history.deletions)[1].size, "Zero KB");
}

TEST_F(ActivityHistoryTest, RecordsHashOverAllFields)
{
    const auto history = ActivityStore::history(loadFixture(), 50, folder);
    const std::hash<ActivityHistory> hashHistory;
    EXPECT_EQ(hashHistory(history), hashHistory(ActivityHistory { history }));

    // Each function changes one field of a copy. A field left out of the hash or of the comparison
    // makes its step fail, so a new field needs a function here too.
    const std::vector<std::function<void(ActivityHistory&)>> changes {
        [](auto& h) { h.logs.reset(); },
        [](auto& h) { h.logs->operations.reset(); },
        [](auto& h) { h.logs->deletions = "/x"; },
        [](auto& h) { h.limit = 51; },
        [](auto& h) { h.sessions->pop_back(); },
        [](auto& h) { h.sessions->front().command = "x"; },
        [](auto& h) { h.sessions->front().startedAt = "x"; },
        [](auto& h) { h.sessions->front().endedAt.reset(); },
        [](auto& h) { h.sessions->front().items = 99; },
        [](auto& h) { h.sessions->front().size = "x"; },
        [](auto& h) { h.sessions->front().sizeBytes = 99; },
        [](auto& h) { h.sessions->front().raw = "x"; },
        [](auto& h) { h.deletions.reset(); },
        [](auto& h) { h.deletions->front().timestamp = "x"; },
        [](auto& h) { h.deletions->front().path = "x"; },
        [](auto& h) { h.deletions->front().size = "x"; },
        [](auto& h) { h.deletions->front().command.reset(); },
        [](auto& h) { h.deletions->front().raw = "failed"; },
    };
    // Inserting succeeds only if the changed copy differs from the original and from every copy
    // inserted before it.
    std::unordered_set<ActivityHistory> histories { history };
    for (std::size_t i = 0; i < changes.size(); ++i) {
        SCOPED_TRACE(i);
        auto changed = history;
        changes[i](changed);
        EXPECT_NE(hashHistory(changed), hashHistory(history));
        EXPECT_TRUE(histories.insert(changed).second);
    }
}

TEST(ActivityHistoryJsonTest, LeavesAbsentFieldsOutAndReadsMissingKeysAsAbsent)
{
    ActivityHistory history;
    history.limit = 7;
    history.logs = ActivityHistory::LogPaths { "/s/history.json", std::nullopt };
    // The values are given by position: command, start, end, items, size, size in bytes, raw.
    // Reordering the members of Session would shift them.
    history.sessions
        = std::vector<ActivityHistory::Session> { { "Clean", "May 1", std::nullopt, 3, "1 KB", 1000, "--x" } };
    history.deletions = std::vector<ActivityHistory::Deletion> { { std::nullopt, "/p", "0", "Clean", "removed" } };

    const nlohmann::json json = history;
    // The three values set to nullopt have no key at all here, not even a null one. Key order does
    // not matter, since parsed values are compared.
    EXPECT_EQ(json, nlohmann::json::parse(R"({
        "limit": 7,
        "logs": {"operations": "/s/history.json"},
        "sessions": [{"command": "Clean", "started_at": "May 1", "items": 3, "size": "1 KB",
                      "size_bytes": 1000, "raw": "--x"}],
        "deletions": [{"path": "/p", "size": "0", "command": "Clean", "raw": "removed"}]})"));
    EXPECT_EQ(json.get<ActivityHistory>(), history);
    EXPECT_EQ(nlohmann::json::object().get<ActivityHistory>(), ActivityHistory {});
    // Absent parts count as empty text while the separators stay: two for the three parts of a
    // session, one for the two of a deletion.
    EXPECT_EQ(ActivityHistory::Session {}.id(), "--");
    EXPECT_EQ(ActivityHistory::Deletion {}.id(), "-");
}

} // namespace
} // namespace vexo
