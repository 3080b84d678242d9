#include "core/engine/catalog/EngineCatalog.h"
#include "core/engine/clean/EngineCleaner.h"
#include "core/engine/clean/EngineScanner.h"
#include "core/status/EngineSystemStatus.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace vexo {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::system_clock;

const EngineTarget& trashTarget()
{
    const auto& targets = EngineCatalog::allTargets();
    return *std::find_if(
        targets.begin(), targets.end(), [](const EngineTarget& target) { return target.id == "trash"; });
}

// A home whose Trash is filled by the cleaner's mover and emptied as "Empty
// Trash" does: a scan of the "trash" target, every item planned, removed for good.
struct TrashHome {
    test::TempDir dir;
    std::string home = fs::canonical(dir.makeDir("home")).string();
    std::string dataHome; // empty: the home's .local/share

    // Moves a file of the home to the Trash; true when it went.
    bool trash(const std::string& relative) const
    {
        dir.writeFile("home/" + relative, std::string(5000, 't'));
        const EnginePlan plan { "apps", "Apps", EngineTarget::Access::user, false, Clock::now(),
            { { home + "/" + relative, fs::path(home + "/" + relative).parent_path().string(), 5000, 1,
                EnginePlanDecision::remove() } } };
        const EngineCleanReport report = EngineCleaner::execute(
            plan, EngineGuard(home), EngineCleaner::Disposal::moveToTrash, {}, {}, {}, dataHome);
        return report.failed().empty();
    }

    EngineScanResult scan() const
    {
        return EngineScanner::scan(
            trashTarget(), EngineGuard(home), home, std::nullopt, true, Clock::now(), {}, {}, {}, "/", XdgHomes { dataHome, {} });
    }

    EngineCleanReport empty() const
    {
        const EngineScanResult found = scan();
        EnginePlan plan { "trash", "Trash", EngineTarget::Access::user, false, Clock::now(), {} };
        for (const EngineScanItem& item : found.items) {
            plan.items.push_back(
                { item.url, item.rootPath, item.byteCount, item.fileCount, EnginePlanDecision::remove() });
        }
        return EngineCleaner::execute(
            plan, EngineGuard(home), EngineCleaner::Disposal::permanent, {}, {}, {}, dataHome);
    }

    std::vector<std::string> names(const fs::path& folder) const
    {
        std::vector<std::string> found;
        if (fs::exists(folder)) {
            for (const auto& entry : fs::directory_iterator(folder))
                found.push_back(entry.path().filename().string());
        }
        std::sort(found.begin(), found.end());
        return found;
    }
};

// Where the Trash really is (a linked ~/.local, $XDG_DATA_HOME), the mover,
// the size and "Empty Trash" all find the same one.
TEST(TrashPlaceTest, EmptyingTakesTheTrashWhereRemovalsPutItems)
{
    struct Case {
        const char* name;
        bool linksLocal;
        bool setsDataHome;
    };
    for (const Case& row : { Case { "plain home", false, false }, Case { "linked ~/.local", true, false },
             Case { "XDG_DATA_HOME", false, true }, Case { "both", true, true } }) {
        SCOPED_TRACE(row.name);
        TrashHome machine;
        fs::path trash = fs::path(machine.home) / ".local/share/Trash";
        if (row.linksLocal) {
            // ~/.local on another disk's folder, as a link.
            const fs::path disk = machine.dir.makeDir("disk/local");
            fs::create_symlink(disk, fs::path(machine.home) / ".local");
            trash = disk / "share/Trash";
        }
        if (row.setsDataHome) {
            machine.dataHome = machine.dir.makeDir("data").string();
            trash = fs::path(machine.dataHome) / "Trash";
            // Not the desktop's Trash then: never counted nor emptied.
            machine.dir.writeFile("home/.local/share/Trash/files/kept.txt", "kept");
        }

        ASSERT_TRUE(machine.trash("Downloads/old.iso"));
        ASSERT_TRUE(machine.trash("Documents/draft.txt"));
        EXPECT_EQ(machine.names(trash / "files"), (std::vector<std::string> { "draft.txt", "old.iso" }));
        EXPECT_GT(EngineSystemStatus::trashSize(machine.home, EngineSystemStatus::trashEntryLimit, machine.dataHome)
                      .value_or(0),
            0U);

        const EngineScanResult found = machine.scan();
        EXPECT_EQ(found.items.size(), 2U);
        EXPECT_TRUE(found.skips.empty()) << found.skips.front().reason;
        const EngineCleanReport emptied = machine.empty();
        EXPECT_EQ(emptied.removed().size(), 2U);
        EXPECT_TRUE(emptied.failed().empty());
        EXPECT_TRUE(machine.names(trash / "files").empty());
        EXPECT_TRUE(machine.names(trash / "info").empty());
        EXPECT_EQ(EngineSystemStatus::trashSize(machine.home, EngineSystemStatus::trashEntryLimit, machine.dataHome),
            std::optional<std::uint64_t>(0));
        if (row.setsDataHome) {
            EXPECT_TRUE(fs::exists(fs::path(machine.home) / ".local/share/Trash/files/kept.txt"));
        }
    }
}

// A trashed project with a stale socket, a FIFO and links is emptied whole;
// what a link points at stays.
TEST(TrashPlaceTest, SocketsFifosAndLinksInTheTrashGoLikeFiles)
{
    TrashHome machine;
    machine.dir.writeFile("home/Projects/notes/README", "notes");
    machine.dir.writeFile("home/Projects/notes/.git/HEAD", "ref: refs/heads/main\n");
    const std::string project = machine.home + "/Projects/notes";
    ASSERT_EQ(::mknod((project + "/.git/fsmonitor--daemon.ipc").c_str(), S_IFSOCK | 0600, 0), 0);
    ASSERT_EQ(::mkfifo((project + "/pipe").c_str(), 0600), 0);
    const fs::path outside = machine.dir.writeFile("elsewhere/precious.txt", "precious");
    fs::create_symlink(outside, project + "/link");
    fs::create_symlink(machine.dir.path() / "elsewhere", project + "/folder-link");
    // A socket trashed on its own.
    ASSERT_EQ(::mknod((machine.home + "/agent.sock").c_str(), S_IFSOCK | 0600, 0), 0);

    const fs::path trash = fs::path(machine.home) / ".local/share/Trash";
    const EnginePlan moving { "apps", "Apps", EngineTarget::Access::user, false, Clock::now(),
        { { project, machine.home + "/Projects", 5, 1, EnginePlanDecision::remove() },
            { machine.home + "/agent.sock", machine.home, 0, 1, EnginePlanDecision::remove() } } };
    ASSERT_TRUE(EngineCleaner::execute(moving, EngineGuard(machine.home), EngineCleaner::Disposal::moveToTrash, {})
                    .failed()
                    .empty());

    const EngineScanResult found = machine.scan();
    EXPECT_EQ(found.items.size(), 2U);
    for (const EngineScanSkip& skip : found.skips)
        ADD_FAILURE() << skip.path << ": " << skip.reason;
    EXPECT_EQ(machine.empty().removed().size(), 2U);
    EXPECT_TRUE(machine.names(trash / "files").empty());
    EXPECT_TRUE(machine.names(trash / "info").empty());
    EXPECT_EQ(machine.names(machine.dir.path() / "elsewhere"), std::vector<std::string> { "precious.txt" });
}

// A link the user trashed is an item of the Trash: measured as the link,
// removed as the link with its record, what it points at untouched. Every
// other target still refuses a link, and so does the Trash below its top.
TEST(TrashPlaceTest, ALinkTrashedByTheUserGoesItselfAndNothingItPointsAt)
{
    TrashHome machine;
    const fs::path precious = machine.dir.writeFile("elsewhere/precious.txt", std::string(40'000, 'p'));
    machine.dir.writeFile("elsewhere/photos/one.jpg", std::string(40'000, 'j'));
    const fs::path files = fs::path(machine.home) / ".local/share/Trash/files";
    const fs::path info = fs::path(machine.home) / ".local/share/Trash/info";
    fs::create_directories(files);
    fs::create_symlink(precious, files / "file-link");
    fs::create_symlink(machine.dir.path() / "elsewhere/photos", files / "folder-link");
    // Inside a trashed folder a link is part of that folder's item.
    fs::create_directories(files / "project");
    fs::create_symlink(precious, files / "project/inner-link");
    for (const char* name : { "file-link", "folder-link", "project" })
        machine.dir.writeFile(
            std::string("home/.local/share/Trash/info/") + name + ".trashinfo", "[Trash Info]\nPath=/x\n");

    const EngineScanResult found = machine.scan();
    for (const EngineScanSkip& skip : found.skips)
        ADD_FAILURE() << skip.path << ": " << skip.reason;
    ASSERT_EQ(found.items.size(), 3U);
    for (const EngineScanItem& item : found.items) {
        SCOPED_TRACE(item.url);
        // The link's own size, never its target's.
        EXPECT_LT(item.byteCount, 40'000);
    }

    // The inner link is never an item of its own, even asked of the Trash.
    const EngineGuard guard(machine.home);
    EXPECT_EQ(
        guard.decide((files / "project/inner-link").string(), files.string(), EngineGuard::LinkItems::takenThemselves),
        EngineGuard::Decision::refused(EngineGuard::Reason::symbolicLink()));

    const EngineCleanReport emptied = machine.empty();
    EXPECT_EQ(emptied.removed().size(), 3U);
    for (const EngineRemovalOutcome& outcome : emptied.failed())
        ADD_FAILURE() << outcome.url << ": " << outcome.error.value_or("");
    EXPECT_TRUE(machine.names(files).empty());
    EXPECT_TRUE(machine.names(info).empty());
    EXPECT_EQ(machine.names(machine.dir.path() / "elsewhere"), (std::vector<std::string> { "photos", "precious.txt" }));
    EXPECT_EQ(fs::file_size(precious), 40'000U);
    EXPECT_EQ(machine.names(machine.dir.path() / "elsewhere/photos"), std::vector<std::string> { "one.jpg" });
}

// The Trash's leave for links reaches no other target, and the guard's other
// checks still apply to a link in the Trash.
TEST(TrashPlaceTest, LinksStayRefusedEverywhereElse)
{
    TrashHome machine;
    const fs::path precious = machine.dir.writeFile("elsewhere/precious.txt", "precious");
    const fs::path cache = machine.dir.makeDir("home/.cache");
    fs::create_symlink(precious, cache / "link");
    const fs::path files = machine.dir.makeDir("home/.local/share/Trash/files");
    fs::create_symlink(precious, files / "kept-link");

    const EngineTarget& caches = *std::find_if(EngineCatalog::allTargets().begin(), EngineCatalog::allTargets().end(),
        [](const EngineTarget& target) { return target.id == "user-caches"; });
    const EngineScanResult found = EngineScanner::scan(
        caches, EngineGuard(machine.home), machine.home, std::nullopt, true, Clock::now(), {}, {}, {}, "/", {});
    EXPECT_TRUE(found.items.empty());
    ASSERT_EQ(found.skips.size(), 1U);
    EXPECT_EQ(found.skips[0].reason, EngineGuard::Reason::symbolicLink().text());

    const EnginePlan plan { "user-caches", "Caches", EngineTarget::Access::user, false, Clock::now(),
        { { (cache / "link").string(), cache.string(), 0, 1, EnginePlanDecision::remove() } } };
    const EngineCleanReport cleaned
        = EngineCleaner::execute(plan, EngineGuard(machine.home), EngineCleaner::Disposal::permanent, {});
    ASSERT_EQ(cleaned.failed().size(), 1U);
    EXPECT_EQ(cleaned.failed()[0].error, EngineGuard::Reason::symbolicLink().text());
    EXPECT_TRUE(fs::is_symlink(cache / "link"));

    // Listed in the user's protected paths: kept in the Trash too.
    const EngineGuard protecting(machine.home, ProtectedPathList { { (files / "kept-link").string() }, std::nullopt });
    EXPECT_EQ(protecting.decide((files / "kept-link").string(), files.string(), EngineGuard::linkItemsFor("trash")),
        EngineGuard::Decision::refused(EngineGuard::Reason::whitelisted()));
    EXPECT_EQ(EngineGuard::linkItemsFor("user-caches"), EngineGuard::LinkItems::refused);
    EXPECT_TRUE(fs::exists(precious));
}

} // namespace
} // namespace vexo
