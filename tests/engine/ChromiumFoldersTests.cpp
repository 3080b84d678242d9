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
    fs::create_directories(home + "/.config/Slack/logs");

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
    fs::create_directories(home + "/.config/Electron1/logs");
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
