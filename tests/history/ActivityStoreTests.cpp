/*
 * Exercises the history file on disk: ActivityStore::append adds an entry to history.json,
 * ActivityStore::load reads the entries back, and the tests compare the decoded entries, the
 * file's text and the names left in the folder. Many tests plant a file first, to see whether its
 * odd elements are kept, the whole file is moved aside, or it is left alone because it cannot be
 * read. Others pin the stored form, the hashes and the caps on entries and paths. The last ones
 * let threads and processes write at once or kill a writer midway, where appends rely on a lock
 * and on readers finding a whole file.
 */
#include "core/format/JsonText.h"
#include "core/history/ActivityStore.h"
#include "history/HistoryFixtures.h"
#include "support/FileFixtures.h"
#include "support/Processes.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <regex>
#include <set>
#include <thread>
#include <unordered_set>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vexo {
namespace {

namespace fs = std::filesystem;
using test::folderNames;
using test::readText;
using test::historyEntry;
using test::may2024;
using test::removedPath;

class ActivityStoreTest : public ::testing::Test {
protected:
    // The members below are built from this one in turn, so their order matters. The folder itself
    // is not created here, which lets the first append show that it makes it.
    test::TempDir temp;
    fs::path folderPath = temp.path() / "Library" / "Application Support" / "VexoCleaner";
    std::string folder = folderPath.string();
    fs::path file = folderPath / "history.json";

    // Throws on malformed text, which fails the test. Files with escaped stray bytes go through
    // format::parsedJson instead.
    nlohmann::json stored() const { return nlohmann::json::parse(readText(file)); }
};

TEST_F(ActivityStoreTest, FirstAppendCreatesFolderAndWritesTheStoredForm)
{
    // The extra 750 milliseconds prove that times are cut to whole seconds: 09:30:05.750 is stored
    // as 09:30:05Z.
    auto entry = historyEntry("Clean", may2024(9, 30, 5) + std::chrono::milliseconds { 750 },
        { removedPath("/home/u/.cache/a b", 4096), removedPath("/home/u/.cache/c", 0, true) });
    // Given in lower case, so that the check of the stored id shows the change to upper case.
    entry.id = *Uuid::fromText("0f8fad5b-d9cb-469f-a165-70867728950e");
    entry.wasDryRun = true;
    entry.failures = 1;
    ASSERT_TRUE(ActivityStore::append(entry, folder));

    const std::string text = readText(file);
    // Searched in the raw text, because a parser would undo the escapes and hide the difference.
    EXPECT_NE(text.find(R"("\/home\/u\/.cache\/a b")"), std::string::npos) << "slashes are stored escaped";
    const auto document = nlohmann::json::parse(text);
    ASSERT_TRUE(document.is_array());
    ASSERT_EQ(document.size(), 1u);
    const auto& object = document[0];
    std::vector<std::string> keys;
    // A parsed object hands out its keys sorted whatever the text looked like, so this proves
    // which keys exist, not how they were written. The searches in the text below cover the order.
    for (const auto& item : object.items()) {
        keys.push_back(item.key());
    }
    EXPECT_EQ(keys,
        (std::vector<std::string> { "arguments", "byteCount", "endedAt", "failures", "id", "itemCount",
            "omittedPathCount", "paths", "startedAt", "title", "wasCancelled", "wasDryRun" }));
    // The keys of every object appear sorted in the text itself.
    EXPECT_LT(text.find("\"arguments\""), text.find("\"byteCount\""));
    EXPECT_LT(text.find("\"wasCancelled\""), text.find("\"wasDryRun\""));
    EXPECT_EQ(object["id"], "0F8FAD5B-D9CB-469F-A165-70867728950E");
    EXPECT_EQ(object["startedAt"], "2024-05-01T09:30:05Z");
    EXPECT_EQ(object["endedAt"], "2024-05-01T09:30:47Z");
    EXPECT_EQ(object["wasDryRun"], true);
    EXPECT_EQ(object["byteCount"], 123456);
    ASSERT_EQ(object["paths"].size(), 2u);
    const auto& path = object["paths"][1];
    EXPECT_EQ(path["path"], "/home/u/.cache/c");
    EXPECT_EQ(path["failed"], true);
    EXPECT_EQ(path["timestamp"], "2024-05-01T10:00:00Z");
    // The 4 that opens the third group and the 8, 9, A or B that opens the fourth mark a random
    // UUID.
    EXPECT_TRUE(std::regex_match(path["id"].get<std::string>(),
        std::regex { "[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}" }));

    // Reads back equal, with the fraction of a second dropped.
    const auto loaded = ActivityStore::load(folder);
    ASSERT_EQ(loaded.size(), 1u);
    auto expected = entry;
    expected.startedAt = may2024(9, 30, 5);
    expected.endedAt = may2024(9, 30, 47);
    EXPECT_EQ(loaded[0], expected);
}

TEST_F(ActivityStoreTest, NamesThatAreNotUtf8AreStoredDistinctAndReadBackExactly)
{
    // Replacing bad bytes with U+FFFD would merge the first three names, the third being U+FFFD
    // itself. The fourth holds a real backslash and must not come back as the byte FF. Later ones
    // hold a cut-off sequence, an encoded surrogate, an overlong form and a value beyond U+10FFFF,
    // none of them valid UTF-8.
    const std::vector<std::string> names = { "/h/.cache/bad\xFF", "/h/.cache/bad\xFE", "/h/.cache/bad\xEF\xBF\xBD",
        "/h/.cache/bad\\udcff", "/h/.cache/caf\xE9", "/h/.cache/café", "/h/.cache/cut\xC3",
        "/h/.cache/\xED\xB3\xBF", "/h/.cache/\xC0\xAF", "/h/.cache/\xF4\x90\x80\x80", "/h/.cache/plain" };
    std::vector<ActivityStore::RemovedPath> paths;
    for (const std::string& name : names)
        paths.push_back(removedPath(name, 4096));
    ASSERT_TRUE(ActivityStore::append(historyEntry("Clean", may2024(9, 30, 5), paths), folder));

    const std::string text = readText(file);
    EXPECT_NE(text.find(R"(\/bad\udcff")"), std::string::npos) << text;
    EXPECT_NE(text.find(R"(\/bad\\udcff")"), std::string::npos) << text;
    EXPECT_NE(text.find(R"(\/caf\udce9")"), std::string::npos) << text;
    const auto loaded = ActivityStore::load(folder);
    ASSERT_EQ(loaded.size(), 1U);
    std::set<std::string> read;
    for (const auto& path : loaded[0].paths)
        read.insert(path.path);
    // The set shows that no name was changed or merged, and the count that none was stored twice.
    // The order of the paths is left open.
    EXPECT_EQ(read, std::set<std::string>(names.begin(), names.end()));
    EXPECT_EQ(loaded[0].paths.size(), names.size());
}

TEST(ActivityStoreHashTest, EntriesAndPathsHashOverAllFields)
{
    auto entry = historyEntry("Clean", may2024(9), { removedPath("/a", 10), removedPath("/b", 20, true) });
    const std::hash<ActivityStore::Entry> hashEntry;
    const std::hash<ActivityStore::RemovedPath> hashPath;
    EXPECT_EQ(hashEntry(entry), hashEntry(ActivityStore::Entry { entry }));
    EXPECT_EQ(hashPath(entry.paths[0]), hashPath(ActivityStore::RemovedPath { entry.paths[0] }));

    // One change for each field of the entry and of its first path, as the hash of an entry has to
    // reach into its paths. A new field in either type needs a change here.
    const std::vector<std::function<void(ActivityStore::Entry&)>> changes {
        [](auto& e) { e.id = Uuid::random(); },
        [](auto& e) { e.title += "x"; },
        [](auto& e) { e.arguments.push_back("x"); },
        [](auto& e) { e.startedAt += std::chrono::seconds { 1 }; },
        [](auto& e) { e.endedAt += std::chrono::seconds { 1 }; },
        [](auto& e) { e.wasDryRun = !e.wasDryRun; },
        [](auto& e) { e.wasCancelled = !e.wasCancelled; },
        [](auto& e) { e.byteCount += 1; },
        [](auto& e) { e.itemCount += 1; },
        [](auto& e) { e.failures += 1; },
        [](auto& e) { e.omittedPathCount += 1; },
        [](auto& e) { e.paths.pop_back(); },
        [](auto& e) { e.paths[0].id = Uuid::random(); },
        [](auto& e) { e.paths[0].timestamp += std::chrono::seconds { 1 }; },
        [](auto& e) { e.paths[0].path += "x"; },
        [](auto& e) { e.paths[0].byteCount += 1; },
        [](auto& e) { e.paths[0].failed = !e.paths[0].failed; },
    };
    std::unordered_set<ActivityStore::Entry> entries { entry };
    for (std::size_t i = 0; i < changes.size(); ++i) {
        SCOPED_TRACE(i);
        auto changed = entry;
        changes[i](changed);
        EXPECT_NE(hashEntry(changed), hashEntry(entry));
        EXPECT_TRUE(entries.insert(changed).second);
    }
}

TEST_F(ActivityStoreTest, AppendsKeepFileOrderAndTheNewest400)
{
    ASSERT_TRUE(ActivityStore::append(historyEntry("first", may2024(9)), folder));
    // Starts an hour before the first entry and still ends up behind it: the file keeps the order
    // of the appends, and sorting by start is left to the listing.
    ASSERT_TRUE(ActivityStore::append(historyEntry("second", may2024(8)), folder));
    auto loaded = ActivityStore::load(folder);
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[0].title, "first");
    EXPECT_EQ(loaded[1].title, "second");

    std::vector<ActivityStore::Entry> full;
    for (int i = 0; i < 400; ++i) {
        full.push_back(historyEntry("run " + std::to_string(i), may2024(0) + std::chrono::minutes { i }));
    }
    // Replaces the whole file in one write instead of 400 appends. Nothing else uses this folder
    // meanwhile, so skipping the lock does no harm here.
    ASSERT_TRUE(ActivityStore::unlockedSave(full, folder));
    ASSERT_TRUE(ActivityStore::append(historyEntry("run 400", may2024(23)), folder));
    loaded = ActivityStore::load(folder);
    ASSERT_EQ(loaded.size(), 400u);
    // 400 stored entries plus one make 401, so the one at the front, run 0, is dropped.
    EXPECT_EQ(loaded.front().title, "run 1");
    EXPECT_EQ(loaded.back().title, "run 400");
}

TEST_F(ActivityStoreTest, AppendTrimsPathsToTheCap)
{
    std::vector<ActivityStore::RemovedPath> paths;
    for (int i = 0; i < 1001; ++i) {
        // Path 500 has no bytes while the others have 1000 or more, so the one to drop sits in the
        // middle and cutting either end of the list would not remove it.
        paths.push_back(removedPath("/p/" + std::to_string(i), i == 500 ? 0 : 1000 + i));
    }
    auto entry = historyEntry("big", may2024(10), paths);
    // Starts above zero to show that trimming adds to the count: 7 + 1 = 8.
    entry.omittedPathCount = 7;
    ASSERT_TRUE(ActivityStore::append(entry, folder));
    const auto loaded = ActivityStore::load(folder);
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0].paths.size(), 1000u);
    EXPECT_EQ(loaded[0].omittedPathCount, 8);
    // Trimming also reorders: the last path stored is the largest, with 1000 + 1000 = 2000 bytes,
    // and now comes first.
    EXPECT_EQ(loaded[0].paths.front().path, "/p/1000");
    for (const auto& path : loaded[0].paths) {
        EXPECT_NE(path.path, "/p/500") << "the smallest path is the one left out";
    }
}

TEST(ActivityStoreTrimTest, KeepsFailedPathsFirstThenTheLargest)
{
    struct Case {
        const char* name;
        int failed;
        int others;
        std::size_t keptFailed;
        std::int64_t omitted;
    };
    // 1200 + 300 paths are 500 over the cap, and failed ones fill it alone. 10 + 995 are 5 over,
    // so all 10 failed ones stay and 990 of the others join them.
    const Case cases[] = {
        { "at the cap, unchanged", 400, 600, 400, 0 },
        { "1200 failed, 300 others", 1200, 300, 1000, 500 },
        { "10 failed, 995 others", 10, 995, 10, 5 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<ActivityStore::RemovedPath> paths;
        // Interleave so order of the result is not the stored order by accident.
        for (int i = 0; i < std::max(c.failed, c.others); ++i) {
            if (i < c.others) {
                // The sizes repeat from 0 to 60 in steps of 10, which gives many ties. Failed
                // paths have a single byte, so only their flag, not their size, can put them in
                // front.
                paths.push_back(removedPath("/o/" + std::to_string(i), (i % 7) * 10));
            }
            if (i < c.failed) {
                paths.push_back(removedPath("/f/" + std::to_string(i), 1, true));
            }
        }
        const auto entry = historyEntry("t", may2024(1), paths);
        const auto result = ActivityStore::trimmed(entry);
        // 400 + 600 is exactly the cap: the entry comes back as it was, in its mixed order, and
        // the checks on order below do not apply.
        if (paths.size() <= 1000) {
            EXPECT_EQ(result, entry);
            continue;
        }
        ASSERT_EQ(result.paths.size(), 1000u);
        EXPECT_EQ(result.omittedPathCount, c.omitted);
        // Failed paths of equal size keep their stored order, so with 1200 of them /f/0 to /f/999
        // remain.
        for (std::size_t i = 0; i < c.keptFailed; ++i) {
            ASSERT_TRUE(result.paths[i].failed);
            EXPECT_EQ(result.paths[i].path, "/f/" + std::to_string(i));
        }
        // The others follow, largest first; equal sizes keep their stored order.
        for (std::size_t i = c.keptFailed + 1; i < result.paths.size(); ++i) {
            // The loop begins one past the first of the others, so both neighbours are unfailed.
            // When failed paths fill the cap it does not run at all.
            const auto& previous = result.paths[i - 1];
            const auto& current = result.paths[i];
            ASSERT_FALSE(current.failed);
            ASSERT_GE(previous.byteCount, current.byteCount);
            if (previous.byteCount == current.byteCount) {
                // Cutting off the three characters of "/o/" leaves the number, which rises in
                // stored order.
                ASSERT_LT(std::stoi(previous.path.substr(3)), std::stoi(current.path.substr(3)));
            }
        }
        // The title and the byte total still describe the whole run, including the paths that were
        // left out.
        EXPECT_EQ(result.title, entry.title);
        EXPECT_EQ(result.byteCount, entry.byteCount);
    }
}

TEST_F(ActivityStoreTest, ReadsTolerantlyAndKeepsEveryElementAtTheNextAppend)
{
    const auto goodPath = R"({"id":"11111111-2222-4333-8444-555555555555","timestamp":"2024-05-01T10:00:00Z",
        "path":"\/tmp\/x","byteCount":10,"failed":false})";
    // An entry needs a title and a valid start. Missing either one, a 30th of February, and
    // elements that are no objects cost only the element concerned, not the file.
    const std::string document = std::string { "[" } + R"({"title":"no start"},)"
        + R"({"startedAt":"2024-05-01T10:00:00Z"},)" + R"({"title":"fraction","startedAt":"2024-05-01T10:00:00.5Z"},)"
        + R"({"title":"bad date","startedAt":"2024-02-30T10:00:00Z"},)" + R"(42, "text", null,)"
        + R"({"title":"minimal","startedAt":"2024-05-01T10:00:00Z"},)"
        + R"({"title":"offset","startedAt":"2024-05-01T12:00:00+02:00","endedAt":"yesterday",
              "id":"11111111-2222-4333-8444-55555555555a","arguments":["a",1],"byteCount":"many",
              "itemCount":3.0,"failures":-1,"wasDryRun":"yes","omittedPathCount":2,
              "paths":[)"
        + goodPath + R"(,{"id":"x","timestamp":"2024-05-01T10:00:00Z","path":"\/y","byteCount":1,"failed":true},
                       {"timestamp":"2024-05-01T10:00:00Z","path":"\/z","byteCount":1,"failed":true}, 7]})"
        + "]";
    temp.writeFile("Library/Application Support/VexoCleaner/history.json", document);

    const auto loaded = ActivityStore::load(folder);
    // Of the nine elements, "fraction", "minimal" and "offset" are read.
    ASSERT_EQ(loaded.size(), 3u);
    EXPECT_EQ(loaded[0].title, "fraction");
    // Fractions of a second are accepted on reading, although the store itself writes whole
    // seconds.
    EXPECT_EQ(loaded[0].startedAt, may2024(10) + std::chrono::milliseconds { 500 });
    const auto& minimal = loaded[1];
    EXPECT_EQ(minimal.title, "minimal");
    EXPECT_EQ(minimal.endedAt, minimal.startedAt);
    EXPECT_TRUE(minimal.arguments.empty());
    EXPECT_TRUE(minimal.paths.empty());
    EXPECT_NE(minimal.id, Uuid {}) << "a missing id gets a new one";

    const auto& offset = loaded[2];
    EXPECT_EQ(offset.id.text(), "11111111-2222-4333-8444-55555555555A");
    // 12:00 at two hours ahead of UTC is 10:00 UTC. The end, "yesterday", is no date and falls
    // back to the start, as a missing one does.
    EXPECT_EQ(offset.startedAt, may2024(10));
    EXPECT_EQ(offset.endedAt, may2024(10));
    EXPECT_TRUE(offset.arguments.empty()) << "a list with a non-text element is malformed";
    // A value of the wrong type falls back to its default: "many" to 0 and, below, "yes" to false.
    // 3.0 is taken as 3, and a negative count passes unchanged.
    EXPECT_EQ(offset.byteCount, 0);
    EXPECT_EQ(offset.itemCount, 3);
    EXPECT_EQ(offset.failures, -1);
    EXPECT_FALSE(offset.wasDryRun);
    EXPECT_EQ(offset.omittedPathCount, 2);
    // One of four paths is read: "x" is no UUID, the next has no id, and 7 is no object. Unlike an
    // entry, a path without an id is not given a new one.
    ASSERT_EQ(offset.paths.size(), 1u);
    EXPECT_EQ(offset.paths[0].path, "/tmp/x");
    EXPECT_EQ(offset.paths[0].byteCount, 10);

    // The next append keeps every stored element as it was, those that did
    // not decode and the paths that did not included.
    ASSERT_TRUE(ActivityStore::append(historyEntry("new", may2024(11)), folder));
    // This compares parsed values; the next test compares the stored bytes.
    const auto original = nlohmann::json::parse(document);
    const auto rewritten = stored();
    ASSERT_EQ(rewritten.size(), original.size() + 1);
    for (std::size_t i = 0; i < original.size(); ++i)
        EXPECT_EQ(rewritten[i], original[i]) << i;
    EXPECT_EQ(rewritten.back()["title"], "new");
    EXPECT_EQ(folderNames(folderPath), (std::vector<std::string> { ".history.json.lock", "history.json" }));
}

TEST_F(ActivityStoreTest, EntriesOfAnotherVersionSurviveAnAppendUnchanged)
{
    // A fractional second is read; a null title is not, yet neither is lost,
    // nor changed in a byte: not their layout, key order, repeated keys or
    // numbers no 64-bit integer holds.
    const std::string good = R"({"title":"good","startedAt":"2026-01-01T09:00:00Z"})";
    // The text inside "s" holds a comma, brackets and an escaped quote, which would mislead code
    // that splits the list into elements without keeping track of strings.
    const std::string fraction
        = R"({"title": "fraction", "startedAt":"2026-01-01T10:00:00.5Z","future":{"k":[1, 2], "s": "a,]}\"b"}})";
    // Parsing and writing this again would keep one of the two byteCount keys and round the
    // 24-digit number, so the store has to carry the element's text over as it is.
    const std::string nullTitle
        = R"({"title":null,"startedAt":"2026-01-01T11:00:00Z","byteCount":7,"byteCount":123456789012345678901234})";
    const std::string oddKey = R"({"\udcff":1})";
    temp.writeFile("Library/Application Support/VexoCleaner/history.json",
        "[" + good + ",\n" + fraction + " , " + nullTitle + "," + oddKey + "]");

    const auto loaded = ActivityStore::load(folder);
    // Only "good" and "fraction" have a usable title and start; the other two are skipped on
    // reading but must stay in the file.
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[1].title, "fraction");

    ASSERT_TRUE(ActivityStore::append(historyEntry("new", may2024(11)), folder));
    const std::string text = readText(file);
    for (const std::string& element : { good, fraction, nullTitle, oddKey })
        EXPECT_NE(text.find(element), std::string::npos) << element << "\n" << text;
    // Read as the program reads it: the odd key is no UTF-8.
    const auto rewritten = format::parsedJson(text);
    ASSERT_EQ(rewritten.size(), 5u);
    EXPECT_EQ(rewritten[4]["title"], "new");
    EXPECT_EQ(ActivityStore::load(folder).size(), 3u);

    // The next append keeps the file as it then stands and adds one entry.
    ASSERT_TRUE(ActivityStore::append(historyEntry("newer", may2024(12)), folder));
    const std::string again = readText(file);
    // All but the last three characters must match. The end of the list is left out because it has
    // to make way for the added entry.
    EXPECT_EQ(again.substr(0, text.size() - 3), text.substr(0, text.size() - 3)) << again;
    EXPECT_EQ(format::parsedJson(again).size(), 6u);
    EXPECT_EQ(folderNames(folderPath), (std::vector<std::string> { ".history.json.lock", "history.json" }));
}

TEST_F(ActivityStoreTest, UndecodableFileIsMovedAsideAndANewHistoryStarts)
{
    // The 900 milliseconds show that the moved file's name uses whole seconds cut down, not
    // rounded: 1714550400.9 gives 1714550400.
    const auto now = std::chrono::system_clock::time_point { std::chrono::seconds { 1714550400 } }
        + std::chrono::milliseconds { 900 };
    // No JSON, an object where a list belongs, an empty file and a list cut short. An existing
    // file without content counts as undecodable, not as an empty history.
    for (const std::string bad : { "not json", "{\"title\":\"x\"}", "", "[{\"title\":\"x\"" }) {
        SCOPED_TRACE(bad);
        // Without a fresh folder the file moved aside in the previous round would still hold the
        // expected name.
        fs::remove_all(folderPath);
        temp.writeFile("Library/Application Support/VexoCleaner/history.json", bad);
        ASSERT_TRUE(ActivityStore::append(historyEntry("after", may2024(12)), folder, now));
        EXPECT_EQ(folderNames(folderPath),
            (std::vector<std::string> { ".history.json.lock", "history-unreadable-1714550400.json", "history.json" }));
        EXPECT_EQ(readText(folderPath / "history-unreadable-1714550400.json"), bad);
        const auto loaded = ActivityStore::load(folder);
        ASSERT_EQ(loaded.size(), 1u);
        EXPECT_EQ(loaded[0].title, "after");
    }
}

TEST_F(ActivityStoreTest, AFileNestedTooDeeplyIsMovedAsideLikeAnyUndecodableOne)
{
    const auto now = std::chrono::system_clock::time_point { std::chrono::seconds { 1714550400 } };
    // 50,000 nested lists (100 KB): deep enough to overflow a reader that recurses.
    const std::string deep = std::string(50'000, '[') + std::string(50'000, ']');
    // And one with a string that holds an escaped byte, read another way.
    const std::string deepWithByte = std::string(50'000, '[') + "\"\\udcff\"" + std::string(50'000, ']');
    for (const std::string& bad : { deep, deepWithByte }) {
        fs::remove_all(folderPath);
        temp.writeFile("Library/Application Support/VexoCleaner/history.json", bad);
        ASSERT_TRUE(ActivityStore::append(historyEntry("after", may2024(12)), folder, now));
        // Compared inside EXPECT_TRUE so that a failure does not print both texts of 100 KB.
        EXPECT_TRUE(readText(folderPath / "history-unreadable-1714550400.json") == bad);
        const auto loaded = ActivityStore::load(folder);
        ASSERT_EQ(loaded.size(), 1u);
        EXPECT_EQ(loaded[0].title, "after");
    }
    // A few hundred levels still read.
    const std::string nested = "[" + std::string(200, '[') + std::string(200, ']') + "]";
    // parsedJson reports a failure as a discarded value. With the outer list this text is 201
    // levels deep, so the depth limit must lie above that.
    EXPECT_FALSE(format::parsedJson(nested).is_discarded());
}

TEST_F(ActivityStoreTest, BadFilesInTheSameSecondAreAllKept)
{
    const auto now = std::chrono::system_clock::time_point { std::chrono::seconds { 1714550400 } };
    temp.writeFile("Library/Application Support/VexoCleaner/history.json", "first bad");
    ASSERT_TRUE(ActivityStore::append(historyEntry("a", may2024(12)), folder, now));
    // Overwrites the file that held entry "a", which is why only "b" is left at the end.
    temp.writeFile("Library/Application Support/VexoCleaner/history.json", "second bad");
    EXPECT_TRUE(ActivityStore::load(folder, now).empty()) << "a load moves a bad file aside too";
    temp.writeFile("Library/Application Support/VexoCleaner/history.json", "third bad");
    ASSERT_TRUE(ActivityStore::append(historyEntry("b", may2024(12)), folder, now));

    // The first file takes the plain name and later ones get -1 and -2. With one name for all
    // three, each move would replace the file before it.
    EXPECT_EQ(readText(folderPath / "history-unreadable-1714550400.json"), "first bad");
    EXPECT_EQ(readText(folderPath / "history-unreadable-1714550400-1.json"), "second bad");
    EXPECT_EQ(readText(folderPath / "history-unreadable-1714550400-2.json"), "third bad");
    const auto loaded = ActivityStore::load(folder, now);
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0].title, "b");
}

TEST_F(ActivityStoreTest, BadFileThatCannotBeMovedAsideIsLeftAndNothingIsWritten)
{
    // A folder path so long that "history.json" and a temporary file beside it
    // still fit the system's path limit but the moved-aside name does not: the
    // move fails while a write would succeed, also when running as root.
    fs::path deep = temp.path();
    // Whatever the temporary folder's length, leave room for a last name of 1 to 202 characters.
    while (deep.string().size() + 1 + 200 < 4066 - 2) {
        deep /= std::string(200, 'd');
    }
    deep /= std::string(4066 - deep.string().size() - 1, 'e');
    // With a slash and "history.json" the path has 4079 characters, within a limit of 4096. The
    // moved-aside name has 34 characters instead of 12, which makes 4101.
    ASSERT_EQ(deep.string().size(), 4066u);
    fs::create_directories(deep);
    {
        // The inner block closes the stream, so the text is on disk before the store looks at it.
        std::ofstream out(deep / "history.json");
        out << "garbage";
    }
    const std::string longFolder = deep.string();
    // Append must report failure rather than replace a file it could not keep; load returns
    // nothing and leaves the file in place too.
    EXPECT_FALSE(ActivityStore::append(historyEntry("lost?", may2024(12)), longFolder));
    EXPECT_TRUE(ActivityStore::load(longFolder).empty());
    EXPECT_EQ(readText(deep / "history.json"), "garbage");
    EXPECT_EQ(folderNames(deep), (std::vector<std::string> { ".history.json.lock", "history.json" }));
}

// Runs `body` without the right to read other users' files: directly when
// not root, else in a child that gives up root. Nothing when that fails.
std::optional<bool> runUnprivileged(const std::function<bool()>& body)
{
    if (!test::runningAsRoot()) {
        return body();
    }
    const pid_t child = ::fork();
    if (child < 0) {
        return std::nullopt;
    }
    // The child tells its result through the exit code alone: 1 for true, 0 for false, 2 if root
    // could not be given up. It leaves by _exit, so it does not run the destructors and would not
    // remove the temporary folder the parent still uses.
    if (child == 0) {
        const gid_t nobody = 65534;
        // Groups go first and the user last, because after setuid the process no longer has the
        // right to change its groups.
        if (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0) {
            ::_exit(2);
        }
        ::_exit(body() ? 1 : 0);
    }
    int status = 0;
    // A child ended by a signal or with a code above 1 gave no answer, which is kept apart from
    // false.
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) > 1) {
        return std::nullopt;
    }
    return WEXITSTATUS(status) == 1;
}

TEST_F(ActivityStoreTest, ExistingFileThatCannotBeReadIsLeftIntact)
{
    // A folder in the file's place cannot be read even by root.
    fs::create_directories(file);
    // Unlike an undecodable file, one that cannot be read is not moved aside: its content is
    // unknown and may be good.
    EXPECT_FALSE(ActivityStore::append(historyEntry("x", may2024(12)), folder));
    EXPECT_TRUE(ActivityStore::load(folder).empty());
    EXPECT_TRUE(fs::is_directory(file));
    EXPECT_EQ(folderNames(folderPath), (std::vector<std::string> { ".history.json.lock", "history.json" }));

    // A file without read permission, in a folder anyone may write to, so the
    // only thing that keeps it is the store refusing to replace it.
    fs::remove(file);
    temp.writeFile("Library/Application Support/VexoCleaner/history.json", "[]");
    fs::permissions(file, fs::perms::none);
    // Climbs from the history folder up to and including the temporary folder, since the
    // unprivileged user needs access to every level to reach the file.
    for (fs::path p = folderPath; p != temp.path().parent_path(); p = p.parent_path()) {
        fs::permissions(p, fs::perms::all, fs::perm_options::add);
    }
    const auto appended = runUnprivileged([&] {
        // True means that something went wrong: the append claimed success or the load returned
        // entries. Hence the result is expected to be false.
        return ActivityStore::append(historyEntry("x", may2024(12)), folder) || !ActivityStore::load(folder).empty();
    });
    if (!appended) {
        GTEST_SKIP() << "cannot give up root here";
    }
    EXPECT_FALSE(*appended);
    // Gives back the right to read, so that the test itself can check the content.
    fs::permissions(file, fs::perms::owner_read, fs::perm_options::add);
    EXPECT_EQ(readText(file), "[]");
    EXPECT_EQ(folderNames(folderPath), (std::vector<std::string> { ".history.json.lock", "history.json" }));
}

TEST_F(ActivityStoreTest, AFifoInTheFilesPlaceIsRefusedNotWaitedOn)
{
    // Opened for reading, a FIFO with no writer would hold the append and the
    // load, with the history lock, until someone writes to it.
    fs::create_directories(folderPath);
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    // Runs in a process of its own, because an alarm that goes off ends the process and would
    // otherwise take the whole test program with it.
    EXPECT_TRUE(test::runInProcesses(1, [this](int) {
        ::alarm(20); // a blocking open would never return
        return !ActivityStore::append(historyEntry("x", may2024(12)), folder) && ActivityStore::load(folder).empty();
    }));
    EXPECT_TRUE(fs::is_fifo(file));
    EXPECT_EQ(folderNames(folderPath), (std::vector<std::string> { ".history.json.lock", "history.json" }));
}

TEST_F(ActivityStoreTest, ConcurrentAppendsLoseNoEntry)
{
    constexpr int threadCount = 6;
    constexpr int perThread = 5;
    std::vector<std::thread> threads;
    // Both vectors get their full size before the threads start, and each thread touches only its
    // own slot, so the test needs no lock of its own.
    std::vector<std::vector<std::string>> ids(threadCount);
    std::vector<int> failures(threadCount, 0);
    for (int t = 0; t < threadCount; ++t) {
        // The index t is copied, as the loop goes on changing it while the threads run.
        threads.emplace_back([&, t] {
            for (int i = 0; i < perThread; ++i) {
                auto entry = historyEntry("thread " + std::to_string(t), may2024(t, i));
                ids[static_cast<std::size_t>(t)].push_back(entry.id.text());
                if (!ActivityStore::append(entry, folder)) {
                    ++failures[static_cast<std::size_t>(t)];
                }
                // With five rounds this holds only for the first, so each thread also loads once
                // while others may be writing.
                if (i % 5 == 0) {
                    (void)ActivityStore::load(folder);
                }
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    // Counts the threads without a failed append, which must be all six.
    EXPECT_EQ(std::count(failures.begin(), failures.end(), 0), threadCount);
    std::set<std::string> stored;
    for (const auto& entry : ActivityStore::load(folder)) {
        stored.insert(entry.id.text());
    }
    // 6 * 5 = 30 entries stay far below the cap of 400, so a missing one was lost and not trimmed.
    EXPECT_EQ(stored.size(), static_cast<std::size_t>(threadCount * perThread));
    for (const auto& list : ids) {
        for (const auto& id : list) {
            EXPECT_EQ(stored.count(id), 1u) << id;
        }
    }
}

TEST_F(ActivityStoreTest, AppendsFromSeveralProcessesLoseNoEntry)
{
    // Copies of the program started twice: each process has its own in-process
    // lock, so only the lock file keeps their writes apart.
    constexpr int processCount = 3;
    constexpr int perProcess = 6;
    // Large entries make each rewrite take long enough for the writers to meet.
    std::vector<ActivityStore::RemovedPath> paths;
    for (int i = 0; i < 100; ++i) {
        paths.push_back(removedPath("/home/u/.cache/item-" + std::to_string(i), i));
    }
    EXPECT_TRUE(test::runInProcesses(processCount, [&](int process) {
        bool isWritten = true;
        for (int i = 0; i < perProcess; ++i) {
            // The append stands before the &&, so it still runs after an earlier one has failed,
            // and a single failure keeps the result false.
            isWritten = ActivityStore::append(
                            historyEntry("process " + std::to_string(process) + " run " + std::to_string(i),
                                may2024(process, i), paths),
                            folder, std::chrono::system_clock::now(), test::contendedLockWait)
                && isWritten;
        }
        return isWritten;
    }));
    std::set<std::string> titles;
    for (const auto& entry : ActivityStore::load(folder)) {
        titles.insert(entry.title);
    }
    // Titles name the process and the run, so 3 * 6 = 18 different ones must be found.
    EXPECT_EQ(titles.size(), static_cast<std::size_t>(processCount * perProcess));
}

TEST_F(ActivityStoreTest, KilledWriterNeverLeavesAPartialFile)
{
    // Entries carry enough paths that every write takes a while, so kills land
    // in the middle of writes as well as between them.
    std::vector<ActivityStore::RemovedPath> paths;
    for (int i = 0; i < 60; ++i) {
        paths.push_back(removedPath("/home/u/.cache/some folder/file " + std::to_string(i), i * 100));
    }
    // Makes sure there is a file to read even if the first child is killed before it has written
    // anything.
    ASSERT_TRUE(ActivityStore::append(historyEntry("seed", may2024(0), paths), folder));

    // A fixed seed gives the same delays in every run, though the point a kill hits still varies
    // with the speed of the machine.
    std::mt19937 random { 20240501 };
    std::uniform_int_distribution<int> delayMs { 1, 40 };
    std::size_t previousCount = 1;
    for (int kill = 0; kill < 20; ++kill) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The deadline ends a child that is left without a parent to kill it, should the test
            // program itself stop.
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds { 10 };
            for (int i = 0; std::chrono::steady_clock::now() < deadline; ++i) {
                ActivityStore::append(historyEntry("child " + std::to_string(i), may2024(1), paths), folder);
            }
            ::_exit(0);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds { delayMs(random) });
        ::kill(child, SIGKILL);
        int status = 0;
        // Waits until the child is gone, so that nothing writes to the file while it is checked.
        ASSERT_EQ(::waitpid(child, &status, 0), child);

        SCOPED_TRACE("kill " + std::to_string(kill));
        // Exceptions are off: a partial file gives a discarded value, which is no array and fails
        // the next check with the number of the kill in the message.
        const auto document = nlohmann::json::parse(readText(file), nullptr, false);
        ASSERT_TRUE(document.is_array());
        for (const auto& element : document) {
            // The twelve keys of the stored form, with all 60 paths below, show that no element
            // was cut.
            ASSERT_EQ(element.size(), 12u);
            ASSERT_EQ(element["paths"].size(), paths.size());
        }
        const auto loaded = ActivityStore::load(folder);
        ASSERT_EQ(loaded.size(), document.size()) << "every stored entry reads back whole";
        // A kill may cost the append under way but none that was finished. Once the cap is reached
        // the count stands still, which this comparison allows.
        ASSERT_GE(loaded.size(), previousCount);
        ASSERT_LE(loaded.size(), ActivityStore::maximumEntries);
        previousCount = loaded.size();
    }
    // The only other files a kill may leave are unfinished temporary files.
    for (const auto& name : folderNames(folderPath)) {
        // A position of 0 from rfind means the name starts with this prefix, which covers the lock
        // file too.
        EXPECT_TRUE(name == "history.json" || name.rfind(".history.json.", 0) == 0) << name;
    }
}

} // namespace
} // namespace vexo
