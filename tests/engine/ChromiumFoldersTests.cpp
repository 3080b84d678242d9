// Chromium-based programs found by the layout of their folders, and the
// downloaded models every target but the Trash leaves alone.
#include "core/engine/catalog/EngineCatalog.h"
#include "core/engine/clean/EngineScanner.h"

#include "support/ScannerFixtures.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace vexo {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::system_clock;

const EngineTarget& targetWithID(const std::string& id)
{
    const auto& all = EngineCatalog::allTargets();
    const auto found
        = std::find_if(all.begin(), all.end(), [&id](const EngineTarget& target) { return target.id == id; });
    if (found == all.end())
        throw std::runtime_error("no target " + id);
    return *found;
}

bool hasRoot(const std::string& id, const std::string& home, const std::string& root)
{
    const std::vector<std::string> roots = targetWithID(id).roots(home);
    return std::count(roots.begin(), roots.end(), home + "/" + root) == 1;
}

class ChromiumFolders : public ::testing::Test {
protected:
    void SetUp() override { home = fs::canonical(temp.makeDir("home")).string(); }

    void blockCache(const std::string& folder)
    {
        test::writeBytes(home + "/" + folder + "/index", 600);
        test::writeBytes(home + "/" + folder + "/data_0", 8000);
    }
    void simpleCache(const std::string& folder)
    {
        test::writeBytes(home + "/" + folder + "/index", 600);
        test::writeBytes(home + "/" + folder + "/index-dir/the-real-index", 300);
    }
    void file(const std::string& relative) { test::writeBytes(home + "/" + relative, 100); }

    test::TempDir temp;
    std::string home;
};

TEST_F(ChromiumFolders, ACacheCountsOnlyWithItsShapeBesideAChromiumProgramsFiles)
{
    file(".config/Electron1/Local State");
    blockCache(".config/Electron1/GPUCache");
    simpleCache(".config/Electron1/Cache/Cache_Data");
    simpleCache(".config/Electron1/Code Cache/js");
    file(".config/Electron2/Preferences");
    blockCache(".config/Electron2/DawnCache");
    // A browser's profile one level below its folder.
    file(".config/newbrowser/Default/Preferences");
    simpleCache(".config/newbrowser/Default/Code Cache/wasm");
    // No Chromium program's file beside it.
    blockCache(".config/lookalike/GPUCache");
    fs::create_directories(home + "/.config/folder-named/Local State");
    blockCache(".config/folder-named/GPUCache");
    // Not a cache's shape: an index alone, or no index.
    file(".config/Electron2/Preferences");
    file(".config/Electron2/GPUCache/index");
    file(".config/Electron3/Local State");
    file(".config/Electron3/Cache/notes.md");
    // A link to a cache is not the program's folder.
    file(".config/Electron4/Local State");
    blockCache("elsewhere/GPUCache");
    fs::create_directory_symlink(home + "/elsewhere/GPUCache", home + "/.config/Electron4/GPUCache");
    // The profile's other folders, however shaped.
    simpleCache(".config/Electron1/Service Worker/CacheStorage/0a1b");
    simpleCache(".config/Electron1/Service Worker/ScriptCache");

    const struct {
        const char* root;
        bool isRoot;
    } cases[] {
        { ".config/Electron1/GPUCache", true },
        { ".config/Electron1/Cache", true },
        { ".config/Electron1/Code Cache", true },
        { ".config/Electron2/DawnCache", true },
        { ".config/newbrowser/Default/Code Cache", true },
        { ".config/lookalike/GPUCache", false },
        { ".config/folder-named/GPUCache", false },
        { ".config/Electron2/GPUCache", false },
        { ".config/Electron3/Cache", false },
        { ".config/Electron4/GPUCache", false },
    };
    const std::vector<std::string> roots = targetWithID("desktop-app-web-caches").roots(home);
    for (const auto& entry : cases) {
        EXPECT_EQ(std::count(roots.begin(), roots.end(), home + "/" + entry.root), entry.isRoot ? 1 : 0)
            << entry.root;
    }
    for (const std::string& root : roots)
        EXPECT_EQ(root.find("Service Worker"), std::string::npos) << root;
}

TEST_F(ChromiumFolders, AListedProgramsFoldersStayWithTheTargetThatListsThem)
{
    file(".config/google-chrome/Local State");
    blockCache(".config/google-chrome/GrShaderCache");
    file(".config/google-chrome/Default/Preferences");
    blockCache(".config/google-chrome/Default/GPUCache");
    fs::create_directories(home + "/.config/google-chrome/Crash Reports/completed");
    fs::create_directories(home + "/.config/google-chrome/Crash Reports/pending");
    file(".config/Slack/Local State");
    simpleCache(".config/Slack/Cache/Cache_Data");
    file(".config/Slack/logs/browser.log");

    // Once each, in the target that names it; the rest found by layout.
    for (const auto& [id, root] : std::vector<std::pair<std::string, std::string>> {
             { "browser-engine-caches", ".config/google-chrome/GrShaderCache" },
             { "browser-engine-caches", ".config/google-chrome/Default/GPUCache" },
             { "browser-engine-caches", ".config/google-chrome/Crash Reports/completed" },
             { "desktop-app-web-caches", ".config/Slack/Cache" },
             { "diagnostic-reports", ".config/google-chrome/Crash Reports/pending" },
             { "user-logs", ".config/Slack/logs" },
         })
        EXPECT_TRUE(hasRoot(id, home, root)) << id << " " << root;
    for (const auto& [id, root] : std::vector<std::pair<std::string, std::string>> {
             { "desktop-app-web-caches", ".config/google-chrome/GrShaderCache" },
             { "desktop-app-web-caches", ".config/google-chrome/Default/GPUCache" },
             { "diagnostic-reports", ".config/google-chrome/Crash Reports/completed" },
         })
        EXPECT_FALSE(hasRoot(id, home, root)) << id << " " << root;
}

TEST_F(ChromiumFolders, LogsAndCrashDumpsOnlyOfChromiumPrograms)
{
    file(".config/Electron1/Local State");
    blockCache(".config/Electron1/GPUCache");
    file(".config/Electron1/logs/main.log");
    fs::create_directories(home + "/.config/Electron1/Crashpad/completed");
    fs::create_directories(home + "/.config/Electron1/Crashpad/pending");
    fs::create_directories(home + "/.config/Electron1/Crashpad/new");
    // A chat program's logs are the user's conversations.
    fs::create_directories(home + "/.config/hexchat/logs");

    EXPECT_TRUE(hasRoot("user-logs", home, ".config/Electron1/logs"));
    EXPECT_FALSE(hasRoot("user-logs", home, ".config/hexchat/logs"));
    EXPECT_TRUE(hasRoot("diagnostic-reports", home, ".config/Electron1/Crashpad/completed"));
    EXPECT_TRUE(hasRoot("diagnostic-reports", home, ".config/Electron1/Crashpad/pending"));
    // Still being written.
    EXPECT_FALSE(hasRoot("diagnostic-reports", home, ".config/Electron1/Crashpad/new"));
}

// A "Preferences" or "Local State" file alone says nothing: a journal's or
// a chat program's settings may be so named, and its logs/ holds the user's
// own texts.
TEST_F(ChromiumFolders, AProgramIsChromiumsOnlyWithACacheOfItsShapeAndItsLogsOnlyWhenTheyAreLogs)
{
    // A journal: its settings file beside its entries in logs/.
    file(".config/journal/Preferences");
    file(".config/journal/logs/2026-01-02.md");
    file(".config/journal/logs/main.log");
    fs::create_directories(home + "/.config/journal/Cache");
    // A chat program one level below, with a cache that is not Chromium's.
    file(".config/chat/profile/Local State");
    file(".config/chat/profile/logs/#debian.log");
    file(".config/chat/profile/GPUCache/index");
    // Electron apps: logs as Electron's loggers write them.
    for (const char* app : { ".config/Electron1", ".config/Electron2", ".config/Electron3", ".config/Electron4" }) {
        file(std::string(app) + "/Local State");
        simpleCache(std::string(app) + "/Cache/Cache_Data");
    }
    file(".config/Electron1/logs/main.log");
    file(".config/Electron1/logs/renderer.log.1");
    file(".config/Electron1/logs/20260102T100000/window1/renderer.log");
    file(".config/Electron2/logs/2026-01-02/2026-01-02 10-00-00.txt");
    // Something beside the logs that is not one, or a text not so dated.
    file(".config/Electron3/logs/main.log");
    file(".config/Electron3/logs/notes.md");
    file(".config/Electron4/logs/2026-01-02/diary.txt");
    file(".config/Electron4/logs/summary.txt");

    const struct {
        const char* root;
        bool isRoot;
    } cases[] {
        { ".config/journal/logs", false },
        { ".config/chat/profile/logs", false },
        { ".config/Electron1/logs", true },
        { ".config/Electron2/logs", true },
        { ".config/Electron3/logs", false },
        { ".config/Electron4/logs", false },
    };
    for (const auto& entry : cases)
        EXPECT_EQ(hasRoot("user-logs", home, entry.root), entry.isRoot) << entry.root;
    // Nor are the journal's and chat program's folders caches or crash dumps.
    for (const char* id : { "desktop-app-web-caches", "diagnostic-reports" }) {
        for (const std::string& root : targetWithID(id).roots(home)) {
            EXPECT_FALSE(root.starts_with(home + "/.config/journal/")) << root;
            EXPECT_FALSE(root.starts_with(home + "/.config/chat/")) << root;
        }
    }
}

// An Electron app's partitions (a session per service or account, as
// Ferdium and teams-for-linux keep them) hold the same caches one level
// deeper, beside the session's own data.
TEST_F(ChromiumFolders, AnElectronAppsPartitionsCachesCountAndTheirDataStays)
{
    for (const char* app : { ".config/Ferdium", "snap/ferdium/42/.config/Ferdium" }) {
        const std::string base = app;
        file(base + "/Local State");
        simpleCache(base + "/Cache/Cache_Data");
        const std::string partition = base + "/Partitions/service-1a2b";
        simpleCache(partition + "/Cache/Cache_Data");
        simpleCache(partition + "/Code Cache/js");
        blockCache(partition + "/GPUCache");
        blockCache(partition + "/DawnGraphiteCache");
        blockCache(partition + "/DawnWebGPUCache");
        file(partition + "/Local Storage/leveldb/000003.log");
        file(partition + "/IndexedDB/https_web.whatsapp.com_0.indexeddb.leveldb/000003.log");
        file(partition + "/Cookies");
        file(partition + "/Service Worker/Database/000003.log");
        simpleCache(partition + "/Service Worker/CacheStorage/0a1b");
        // Not a cache's shape.
        file(base + "/Partitions/service-3c4d/Cache/notes.md");
    }
    const std::vector<std::string> roots = targetWithID("desktop-app-web-caches").roots(home);
    for (const char* app : { ".config/Ferdium", "snap/ferdium/42/.config/Ferdium" }) {
        const std::string partition = home + "/" + app + "/Partitions/service-1a2b";
        for (const char* cache : { "/Cache", "/Code Cache", "/GPUCache", "/DawnGraphiteCache", "/DawnWebGPUCache" })
            EXPECT_EQ(std::count(roots.begin(), roots.end(), partition + cache), 1) << partition << cache;
        EXPECT_EQ(std::count(roots.begin(), roots.end(), home + "/" + app + "/Partitions/service-3c4d/Cache"), 0);
    }
    for (const std::string& root : roots) {
        for (const char* data : { "Local Storage", "IndexedDB", "Cookies", "Service Worker" })
            EXPECT_EQ(root.find(data), std::string::npos) << root;
    }
}

TEST(KeptModelKinds, ModelsByTheirKindAndBinaryWeightsOnlyBesideTheirConfiguration)
{
    const struct {
        const char* name;
        bool besideConfig;
        bool isKept;
    } cases[] {
        { "base.en.pt", false, true },
        { "resnet50.pth", false, true },
        { "MODEL.SAFETENSORS", false, true },
        { "mistral-7b.Q4_0.gguf", false, true },
        { "encoder.onnx", false, true },
        { "v1-5-pruned.ckpt", false, true },
        { "pytorch_model.bin", true, true },
        { "pytorch_model.bin", false, false },
        { "notes.pt.txt", false, false },
        { ".pt", false, false },
        { "index", true, false },
    };
    for (const auto& entry : cases) {
        const auto reason = EngineCatalog::keptModelFileReason(entry.name, entry.besideConfig);
        EXPECT_EQ(reason.has_value(), entry.isKept) << entry.name;
        if (entry.isKept) {
            EXPECT_TRUE(EngineCatalog::mayBeModelFile(entry.name)) << entry.name;
        }
    }
    // What makes a scan look inside a folder for a model.
    EXPECT_TRUE(EngineCatalog::suggestsModel("encoder.onnx"));
    EXPECT_TRUE(EngineCatalog::suggestsModel("config.json"));
    EXPECT_FALSE(EngineCatalog::suggestsModel("scriptCache.bin"));
    EXPECT_TRUE(EngineCatalog::isModelConfigName("config.json"));
    EXPECT_FALSE(EngineCatalog::isModelConfigName("settings.json"));
}

TEST(KeptModelKinds, TheTrashIsEmptiedOfModelsToo)
{
    test::TempDir temp;
    const std::string home = fs::canonical(temp.makeDir("home")).string();
    test::writeBytes(home + "/.local/share/Trash/files/old-model/base.en.pt", 4000);
    const EngineScanResult scan = EngineScanner::scan(
        targetWithID("trash"), EngineGuard(home), home, std::nullopt, true, Clock::now(), {}, {});
    ASSERT_EQ(scan.items.size(), 1u);
    EXPECT_EQ(scan.items.front().url, home + "/.local/share/Trash/files/old-model");
}

} // namespace
} // namespace vexo
