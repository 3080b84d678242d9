/*
 * Checks what the engine's default scan finds, skips and keeps in a Linux home folder. The
 * LinuxHomeScan fixture builds a home in a temporary folder and scans it with the user targets
 * that are on by default; its tests then ask the stored results which item holds a file, or why a
 * path was skipped. The guard's decisions, a moved cache folder and the table of Linux locations
 * are checked directly, without those stored scans. Paths are compared as plain strings, so one
 * spelling of the home has to serve for building, scanning and asking.
 */
#include "core/engine/catalog/EngineCatalog.h"
#include "core/engine/clean/EngineScanner.h"

#include "support/LinuxHomeFixtures.h"
#include "support/ProcessTableFixtures.h"
#include "support/ScannerFixtures.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace vexo {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::system_clock;

// Compared word for word with the guard's reason, so a change to the engine's wording has to be
// made here as well.
const std::string protectedText = "This location is protected and the engine will not remove it.";

// The slash is added before the prefix test so that a sibling with a longer name does not count as
// inside: "/h/.cache/pip-tools" begins with "/h/.cache/pip" but not with "/h/.cache/pip/". The
// folder has to come without a trailing slash.
bool isSameOrInside(const std::string& path, const std::string& folder)
{
    return path == folder || path.starts_with(folder + "/");
}

// A preview of the default selection's user targets over a Linux desktop's
// home, with a process table in which GNOME Builder's Flatpak runs.
class LinuxHomeScan : public ::testing::Test {
protected:
    // The initialisers depend on each other: the home is built inside temp, its path is taken from
    // made, and the guard is built from that path. C++ runs them in the order the members are
    // declared, so moving a declaration can make one read a member that does not exist yet.
    LinuxHomeScan()
        : made(test::buildLinuxHome(temp.makeDir("home")))
        , home(made.home.string())
        , guard(home)
    {
        // Has to be written before the scans below, which are given this root. The control group
        // line carries the id org.gnome.Builder, the same id as the folder under .var/app that a
        // later test expects to find in use.
        test::writeProcess(systemRoot.path(),
            { 4100, { "/app/bin/gnome-builder" }, "0::/app.slice/app-flatpak-org.gnome.Builder-4100.scope\n" });
        // Only targets in this set are scanned. Asking the helpers below about any other target
        // finds nothing, which looks the same as a target that had nothing to report.
        const std::set<std::string> selected = EngineCatalog::defaultEnabledTargetIDs();
        for (const EngineTarget& target : EngineCatalog::userTargets()) {
            if (selected.contains(target.id))
                scans.push_back(EngineScanner::scan(
                    target, guard, home, std::nullopt, true, Clock::now(), {}, {}, {}, systemRoot.str()));
        }
    }

    // The item (and its target) that holds a home-relative file; empty when none does.
    std::vector<std::pair<std::string, std::string>> itemsHolding(const std::string& relative) const
    {
        // An item may be a whole folder, so a file counts as held when the item is the file itself
        // or a folder above it. Every scan is searched to the end, without stopping at the first
        // match, so that a file claimed by two targets shows up as two holders.
        std::vector<std::pair<std::string, std::string>> holders;
        for (const EngineScanResult& scan : scans) {
            for (const EngineScanItem& item : scan.items) {
                if (isSameOrInside(home + "/" + relative, item.url))
                    holders.emplace_back(item.url, scan.targetID);
            }
        }
        return holders;
    }

    // Only the exact path matches: a file inside a skipped folder gives "not skipped", so callers
    // have to name the folder the scan stopped at. The same text comes back when the target was
    // not scanned at all.
    std::string skipReason(const std::string& targetID, const std::string& relative) const
    {
        for (const EngineScanResult& scan : scans) {
            if (scan.targetID != targetID)
                continue;
            for (const EngineScanSkip& skip : scan.skips) {
                if (skip.path == home + "/" + relative)
                    return skip.reason;
            }
        }
        return "not skipped";
    }

    // Declared first because the home is built inside it, and so also destroyed last, after
    // everything that refers to its paths.
    test::TempDir temp;
    // Passed to the scans as the system's root, so that the programs running on the machine that
    // runs the tests cannot change the results.
    test::TempDir systemRoot;
    test::LinuxHome made;
    std::string home;
    EngineGuard guard;
    // One result for each target that was scanned, in the catalog's order.
    std::vector<EngineScanResult> scans;
};

TEST_F(LinuxHomeScan, EveryCacheIsFoundOnceUnderItsOwnTarget)
{
    // The count is asserted before front() is read, since front() on an empty vector is undefined.
    // Two holders would mean that the same bytes are offered for cleaning twice.
    for (const auto& file : made.caches) {
        SCOPED_TRACE(file.path);
        const auto holders = itemsHolding(file.path);
        ASSERT_EQ(holders.size(), 1u);
        EXPECT_EQ(holders.front().second, file.targetID);
    }
    // The loop above only looks at files the fixture lists. Comparing the totals also catches what
    // it cannot see: an item that takes in a file that is no cache, or one whose size is counted
    // twice, makes the sum too large.
    std::int64_t found = 0;
    for (const EngineScanResult& scan : scans) {
        for (const EngineScanItem& item : scan.items)
            found += item.byteCount;
    }
    EXPECT_EQ(found, made.cacheBytes());
}

TEST_F(LinuxHomeScan, ApplicationCachesLeaveWhatAnotherTargetCleansToIt)
{
    // Maps a folder in .cache to the display name of the target that cleans it. The name is part
    // of the skip reason, curly quotes included, so renaming a target breaks these rows.
    const std::map<std::string, std::string> handledBy = {
        { ".cache/pip", "pip cache" },
        { ".cache/go-build", "Go build cache" },
        { ".cache/yarn", "Yarn cache" },
        { ".cache/Homebrew", "Homebrew downloads" },
        { ".cache/uv", "More developer caches" },
        { ".cache/google-chrome", "Chrome and Edge cache" },
        // It holds Firefox's root, so it is left to that target whole.
        { ".cache/mozilla", "Firefox cache" },
    };
    for (const auto& [relative, name] : handledBy)
        EXPECT_EQ(skipReason("user-caches", relative), "Handled by its own item, “" + name + "”.") << relative;
    // Nested roots of one target: the downloads are measured there, not twice.
    EXPECT_EQ(
        skipReason("homebrew-cache", ".cache/Homebrew/downloads"), "Handled by its own item, “Homebrew downloads”.");
}

TEST_F(LinuxHomeScan, ProfilesSettingsAndTheUsersFilesAreInNoRootAndNoItem)
{
    // Hides the fixture's member of the same name: the roots are worked out against an empty
    // system root, without the process entry.
    test::TempDir systemRoot;
    // Two separate checks for each file. The scans cover only the targets that are on by default,
    // while the loop over the catalog also covers the roots of those that are off, where a later
    // change of the defaults would otherwise expose the file.
    for (const std::string& relative : made.kept) {
        SCOPED_TRACE(relative);
        EXPECT_TRUE(itemsHolding(relative).empty());
        for (const EngineTarget& target : EngineCatalog::allTargets()) {
            // Emptying the Trash is that target's purpose (and it is off by default).
            if (target.id == "trash")
                continue;
            // A folder of which only some files are items holds other files too.
            const auto fileRoots = target.fileItemRoots(home, systemRoot.str());
            for (const std::string& root : target.roots(home, systemRoot.str())) {
                if (std::any_of(
                        fileRoots.begin(), fileRoots.end(), [&root](const auto& entry) { return entry.first == root; }))
                    continue;
                EXPECT_FALSE(isSameOrInside(home + "/" + relative, root)) << target.id << " " << root;
            }
        }
    }
}

TEST_F(LinuxHomeScan, UserDataInCacheFoldersIsNeverAnItemAndWhatIsBesideItIs)
{
    // Checked apart from the reasons below, because a path can be missing from the items without
    // any skip being recorded for it.
    for (const std::string& relative : made.keptInCaches)
        EXPECT_TRUE(itemsHolding(relative).empty()) << relative;

    // Looks the reason up by the table's own pattern, so the assertions tie a real path to the row
    // that should have matched it. A missing row gives "none" and a missing skip gives "not
    // skipped"; the two differ on purpose, so that both missing at once cannot pass as equal.
    const auto reasonFor = [](const std::string& path) {
        for (const EngineCatalog::KeptCacheData& data : EngineCatalog::linuxKeptCacheData()) {
            if (data.path == path)
                return data.reason;
        }
        return std::string("none");
    };
    // Left alone with the reason, in ~/.cache and in a Flatpak's cache folder.
    EXPECT_EQ(skipReason("user-caches", ".cache/huggingface"), reasonFor("huggingface"));
    // Only the subfolder is named in the table, so the skip is expected at that depth and not at
    // .cache/ibus.
    EXPECT_EQ(skipReason("user-caches", ".cache/ibus/libpinyin"), reasonFor("ibus/libpinyin"));
    EXPECT_EQ(
        skipReason("user-caches", ".cache/JetBrains/IdeaIC2024.1/LocalHistory"), reasonFor("JetBrains/*/LocalHistory"));
    // The table's path is relative to a cache folder, so the same row "keepassxc" applies under
    // .cache and under a Flatpak's own cache folder.
    EXPECT_EQ(
        skipReason("app-container-caches", ".var/app/org.keepassxc.KeePassXC/cache/keepassxc"), reasonFor("keepassxc"));
    EXPECT_EQ(
        skipReason("app-container-caches", ".var/app/org.gnome.Builder/cache/tmp"), "In use by a running program.");
    // What projects link into: renv's package cache, and Terraform's plugin
    // cache where ~/.terraformrc puts it.
    EXPECT_EQ(skipReason("user-caches", ".cache/R/renv/cache"), reasonFor("R/renv/cache"));
    // Unlike the table used above, these entries hold absolute paths, since the place depends on a
    // settings file in this home.
    const auto kept = EngineCatalog::keptCachePlaces(home).paths;
    const auto plugins = std::find_if(kept.begin(), kept.end(),
        [this](const EngineCatalog::KeptCacheData& data) { return data.path == home + "/.cache/terraform/plugins"; });
    // Stops the test here when the entry is absent, because the next line reads through the
    // iterator.
    ASSERT_NE(plugins, kept.end());
    EXPECT_EQ(skipReason("developer-tool-caches", ".cache/terraform/plugins"), plugins->reason);
    // The folders that hold it are looked inside: their caches are items.
    const auto jetBrains = itemsHolding(".cache/JetBrains/IdeaIC2024.1/caches/content.dat");
    ASSERT_EQ(jetBrains.size(), 1u);
    EXPECT_EQ(jetBrains.front().first, home + "/.cache/JetBrains/IdeaIC2024.1/caches");
    const auto poetry = itemsHolding(".cache/pypoetry/cache/repositories/PyPI/_http/a/b/0a1b");
    ASSERT_EQ(poetry.size(), 1u);
    EXPECT_EQ(poetry.front().first, home + "/.cache/pypoetry/cache");
}

TEST_F(LinuxHomeScan, DownloadedModelsAreLeftAloneWithTheirReasonsAndWhatIsBesideThemIsNot)
{
    // Written out in full instead of looked up, so this also fixes the wording that the user
    // reads.
    const std::string models
        = "Downloaded models and data sets: many gigabytes, fetched again only by the program that uses them.";
    EXPECT_EQ(skipReason("user-caches", ".cache/whisper"), models);
    EXPECT_EQ(skipReason("user-caches", ".cache/gpt4all"), models);
    // By their kind: the folder that holds one is kept whole, with what
    // describes the model beside it.
    EXPECT_EQ(skipReason("user-caches", ".cache/voice-app/models"),
        EngineCatalog::keptModelFileReason("encoder.onnx", false).value_or("none"));
    EXPECT_EQ(skipReason("user-caches", ".cache/diffusion-app/sd"),
        EngineCatalog::keptModelFileReason("v1-5-pruned.ckpt", false).value_or("none"));
    // The only call here that passes true. A ".bin" name alone does not mark a model, as blob.bin
    // at the end of this test shows.
    EXPECT_EQ(skipReason("user-caches", ".cache/embed-app/minilm"),
        EngineCatalog::keptModelFileReason("pytorch_model.bin", true).value_or("none"));
    EXPECT_EQ(skipReason("app-container-caches", ".var/app/org.gnome.Builder/cache/llm/weights"),
        EngineCatalog::keptModelFileReason("model.safetensors", false).value_or("none"));
    // Beside them, caches are still items; a ".bin" with no model's
    // configuration beside it is any program's data.
    const auto beside = itemsHolding(".cache/voice-app/http/0a1b");
    // The item is the http folder and not voice-app as a whole, because voice-app also holds the
    // kept models folder and has to be split around it. blob-app below holds nothing kept, so
    // there the whole folder is one item.
    ASSERT_EQ(beside.size(), 1u);
    EXPECT_EQ(beside.front().first, home + "/.cache/voice-app/http");
    const auto blob = itemsHolding(".cache/blob-app/blob.bin");
    ASSERT_EQ(blob.size(), 1u);
    EXPECT_EQ(blob.front().first, home + "/.cache/blob-app");
}

TEST_F(LinuxHomeScan, OnlyTheNamedFilesOfAFileLocationAreItemsAndNothingIsSaidOfTheRest)
{
    const auto xorg = itemsHolding(".local/share/xorg/Xorg.0.log");
    ASSERT_EQ(xorg.size(), 1u);
    EXPECT_EQ(xorg.front().second, "user-logs");
    EXPECT_TRUE(itemsHolding(".local/share/xorg/notes.txt").empty());
    // A file that does not match is passed over in silence. Recording a skip for each would fill
    // the report with the user's unrelated files.
    EXPECT_EQ(skipReason("user-logs", ".local/share/xorg/notes.txt"), "not skipped");
    // The home itself holds the session's and the Java machine's: only those.
    for (const auto& [relative, id] : std::vector<std::pair<std::string, std::string>> {
             { ".xsession-errors", "user-logs" }, { "hs_err_pid4242.log", "diagnostic-reports" } }) {
        // The pair compared below holds the file's own path, so an item for the whole home would
        // fail even though it also holds the file.
        const auto found = itemsHolding(relative);
        ASSERT_EQ(found.size(), 1u) << relative;
        EXPECT_EQ(found.front(), std::make_pair(home + "/" + relative, id));
    }
    EXPECT_TRUE(itemsHolding(".bashrc").empty());
    EXPECT_EQ(skipReason("user-logs", ".bashrc"), "not skipped");
    EXPECT_EQ(skipReason("diagnostic-reports", ".cache"), "not skipped");
}

TEST_F(LinuxHomeScan, TheGuardKeepsTheFoldersAndLetsTheirItemsGo)
{
    // One question to the guard: may the candidate be removed when it was found under this root?
    struct Row {
        std::string candidate;
        std::string root;
        bool isAllowed;
    };
    // Most rows come in contrast: .cache itself is refused even when it is its own root, yet
    // thumbnails inside it is allowed; the logs folder is refused, yet cleanup.log inside it is
    // allowed. The last row shows that a path need not exist to be allowed. Only decisions are
    // asked for, so nothing in the real /tmp is touched.
    const Row rows[] = {
        { home + "/.cache", home, false },
        { home + "/.cache", home + "/.cache", false },
        { home + "/.cache/thumbnails", home + "/.cache", true },
        { home + "/.local/share/VexoCleaner", home + "/.local/share", false },
        { home + "/.local/state/VexoCleaner", home + "/.local/state", false },
        { home + "/.local/state/VexoCleaner/logs", home + "/.local/state/VexoCleaner", false },
        { home + "/.local/state/VexoCleaner/logs/cleanup.log", home + "/.local/state/VexoCleaner/logs", true },
        { home + "/.config", home, false },
        { "/tmp", "/", false },
        { "/var/tmp", "/var", false },
        { "/tmp/lost+found", "/tmp", false },
        { "/var/tmp/lost+found", "/var/tmp", false },
        { "/tmp/vexo-nonexistent-item", "/tmp", true },
    };
    for (const Row& row : rows) {
        const EngineGuard::Decision decision = guard.decide(row.candidate, row.root);
        EXPECT_EQ(decision.isAllowed(), row.isAllowed) << row.candidate;
        // A reason is compared only for refusals; an allowed candidate has none to check.
        if (!row.isAllowed) {
            EXPECT_EQ(decision.reason(), protectedText) << row.candidate;
        }
    }
}

// A moved cache folder ($XDG_CACHE_HOME): the targets read it instead of
// ~/.cache, the guard keeps the folder itself, and a relative value is
// ignored.
TEST(LinuxCacheHomeTest, TargetsReadTheMovedCacheFolderAndTheGuardKeepsIt)
{
    test::TempDir temp;
    const std::string home = temp.makeDir("home").string();
    const std::string moved = temp.makeDir("elsewhere/cache").string();
    // Each file plays a part: pip belongs to its own target, fontconfig is an ordinary cache,
    // huggingface is kept data, and the file under the home's .cache must go unseen while the
    // folder is moved.
    const fs::path pipFile = test::writeBytes(moved + "/pip/http-v2/a/0123.body", 3000);
    const fs::path fontFile = test::writeBytes(moved + "/fontconfig/c0ffee-le64.cache-8", 5000);
    test::writeBytes(moved + "/huggingface/hub/blob", 7000);
    test::writeBytes(home + "/.cache/old/leftover.bin", 9000);

    const EngineGuard guard(home, {}, {}, moved);
    // Scans a single target and returns its item paths. They are sorted so that the comparisons do
    // not depend on the order in which a folder is read.
    const auto found = [&](const std::string& id, const std::string& cacheHome) {
        std::vector<std::string> items;
        const auto& targets = EngineCatalog::userTargets();
        const auto target
            = std::find_if(targets.begin(), targets.end(), [&id](const EngineTarget& each) { return each.id == id; });
        const EngineScanResult scan
            = EngineScanner::scan(
                *target, guard, home, std::nullopt, true, Clock::now(), {}, {}, {}, "/", XdgHomes { {}, cacheHome });
        for (const EngineScanItem& item : scan.items)
            items.push_back(item.url);
        std::sort(items.begin(), items.end());
        return items;
    };
    // Only one of the three folders in the moved cache is left for this target: pip is handled by
    // pip-cache, and huggingface is kept.
    EXPECT_EQ(found("user-caches", moved), (std::vector<std::string> { moved + "/fontconfig" }));
    EXPECT_EQ(found("pip-cache", moved), (std::vector<std::string> { moved + "/pip/http-v2" }));
    // Given no moved folder, ~/.cache as before.
    EXPECT_EQ(found("user-caches", ""), (std::vector<std::string> { home + "/.cache/old" }));
    // Not an absolute path: ignored.
    const EngineTarget& userCaches = EngineCatalog::userTargets().at(0);
    // The roots must equal those worked out with no such folder given at all, which means the
    // fallback to .cache in the home.
    EXPECT_EQ(userCaches.roots(home, "/", XdgHomes { {}, "relative/cache" }), userCaches.roots(home));

    EXPECT_FALSE(guard.decide(moved, temp.str() + "/elsewhere").isAllowed());
    // The folder above is refused too, since removing it would take the moved cache folder along.
    EXPECT_FALSE(guard.decide(temp.str() + "/elsewhere", temp.str()).isAllowed());
    EXPECT_TRUE(guard.decide(moved + "/fontconfig", moved).isAllowed());
    // The same question to a guard that was not told of the moved folder is allowed, so the
    // refusal above comes from the fourth constructor argument and not from the path itself.
    EXPECT_TRUE(EngineGuard(home).decide(moved, temp.str() + "/elsewhere").isAllowed());
}

TEST(LinuxLocationTableTest, RowsFollowTheCatalogOrderOncePerTarget)
{
    const auto& all = EngineCatalog::allTargets();
    // Each search starts just after the previous match. If one row matches the target at index 4,
    // the next search starts at 5, so a second row for the same target, or one for an earlier
    // target, reaches the end and fails.
    std::size_t position = 0;
    for (const EngineCatalog::LinuxLocations& row : EngineCatalog::linuxLocationTable()) {
        const auto found = std::find_if(all.begin() + static_cast<std::ptrdiff_t>(position), all.end(),
            [&row](const EngineTarget& target) { return target.id == row.targetID; });
        ASSERT_NE(found, all.end()) << row.targetID << " is unknown or out of order";
        position = static_cast<std::size_t>(found - all.begin()) + 1;
        // Compares addresses, not contents: the lookup has to return the table's own row.
        EXPECT_EQ(&EngineCatalog::linuxLocations(row.targetID), &row);
    }
    // Has to be changed together with the table when a row is added or removed.
    EXPECT_EQ(EngineCatalog::linuxLocationTable().size(), 21u);
    // An id without Linux places gives an entry with empty lists, so callers can loop over it
    // without a special case.
    EXPECT_TRUE(EngineCatalog::linuxLocations("xcode-archives").homePaths.empty());
    EXPECT_TRUE(EngineCatalog::linuxLocations("no-such-target").absolutePaths.empty());
}

} // namespace
} // namespace vexo
