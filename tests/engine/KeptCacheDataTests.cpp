#include "core/engine/catalog/EngineCatalog.h"
#include "core/engine/catalog/RecoveryData.h"
#include "core/engine/clean/EngineScanner.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace vexo {
namespace {

const EngineTarget& targetNamed(const std::string& id)
{
    const auto& targets = EngineCatalog::userTargets();
    const auto found
        = std::find_if(targets.begin(), targets.end(), [&id](const EngineTarget& t) { return t.id == id; });
    EXPECT_NE(found, targets.end()) << id;
    return *found;
}

// Whether some item of the scan is the file or holds it.
bool isOffered(const EngineScanResult& scan, const std::string& file)
{
    return std::any_of(scan.items.begin(), scan.items.end(),
        [&file](const EngineScanItem& item) { return file == item.url || file.starts_with(item.url + "/"); });
}

TEST(KeptCacheDataTest, KeptDataIsFoundWhateverTheLetterCaseOfItsFolders)
{
    // Each kept place as another program may spell it, in ~/.cache and in a
    // Flatpak's cache folder; a cache beside each stays an item.
    const std::vector<std::string> kept = {
        ".cache/jetbrains/IdeaIC2024.1/LocalHistory/changes.storageData",
        ".cache/JETBRAINS/PyCharm2024.1/localhistory/changes.storageData",
        ".cache/JetBrains/GoLand2024.1/LocalHistory/changes.storageData",
        ".cache/google/androidstudio2024.1/LocalHistory/changes.storageData",
        ".cache/Google/AndroidStudio2023.3/LOCALHISTORY/changes.storageData",
        ".cache/HuggingFace/hub/model.safetensors",
        ".cache/IBus/LibPinyin/user.db",
        ".var/app/com.jetbrains.IntelliJ-IDEA-Community/cache/jetbrains/IdeaIC2024.1/LocalHistory/changes.storageData",
    };
    const std::vector<std::string> offered = {
        ".cache/jetbrains/IdeaIC2024.1/caches/content.dat",
        ".cache/google/androidstudio2024.1/caches/content.dat",
        ".var/app/com.jetbrains.IntelliJ-IDEA-Community/cache/jetbrains/IdeaIC2024.1/caches/content.dat",
        ".cache/thumbnails/normal/a.png",
    };
    test::TempDir temp;
    const std::string home = temp.makeDir("home").string();
    for (const std::string& relative : kept)
        temp.writeFile("home/" + relative, "kept");
    for (const std::string& relative : offered)
        temp.writeFile("home/" + relative, "cache");

    const EngineGuard guard(home);
    std::vector<EngineScanResult> scans;
    for (const std::string id : { "user-caches", "app-container-caches" })
        scans.push_back(EngineScanner::scan(
            targetNamed(id), guard, home, std::nullopt, true, std::chrono::system_clock::now(), {}, {}));
    const auto anyOffers = [&scans](const std::string& file) {
        return std::any_of(scans.begin(), scans.end(), [&file](const auto& scan) { return isOffered(scan, file); });
    };
    for (const std::string& relative : kept)
        EXPECT_FALSE(anyOffers(home + "/" + relative)) << relative;
    for (const std::string& relative : offered)
        EXPECT_TRUE(anyOffers(home + "/" + relative)) << relative;
}

// The skip reason the scans give for a home-relative path; empty when none.
std::string skipReason(const std::vector<EngineScanResult>& scans, const std::string& path)
{
    for (const EngineScanResult& scan : scans) {
        for (const EngineScanSkip& skip : scan.skips) {
            if (skip.path == path)
                return skip.reason;
        }
    }
    return {};
}

std::vector<EngineScanResult> scanCaches(const std::string& home, const std::vector<EngineTarget>& extra = {})
{
    const EngineGuard guard(home);
    std::vector<EngineScanResult> scans;
    std::vector<EngineTarget> targets { targetNamed("user-caches"), targetNamed("app-container-caches") };
    targets.insert(targets.end(), extra.begin(), extra.end());
    for (const EngineTarget& target : targets)
        scans.push_back(
            EngineScanner::scan(target, guard, home, std::nullopt, true, std::chrono::system_clock::now(), {}, {}));
    return scans;
}

// The one item that holds a file; empty when none does or several do.
std::string itemHolding(const std::vector<EngineScanResult>& scans, const std::string& file)
{
    std::vector<std::string> holders;
    for (const EngineScanResult& scan : scans) {
        for (const EngineScanItem& item : scan.items) {
            if (file == item.url || file.starts_with(item.url + "/"))
                holders.push_back(item.url);
        }
    }
    return holders.size() == 1 ? holders.front() : std::string();
}

TEST(KeptCacheDataTest, RecoveryDataIsKeptByNameWhereverItLiesInACacheFolder)
{
    const std::string drawings = "Automatic saves of drawings.";
    const std::string recovery(EngineCatalog::recoveryDataReason);
    // The kept file (or the folder so named that holds it), with its reason.
    const struct {
        const char* file;
        const char* keptAs;
        const std::string& reason;
    } kept[] {
        { ".cache/inkscape/automatic-save-drawing_1.svg", ".cache/inkscape/automatic-save-drawing_1.svg", drawings },
        { ".cache/inkscape/AUTOMATIC-SAVE-logo.svgz", ".cache/inkscape/AUTOMATIC-SAVE-logo.svgz", drawings },
        { ".cache/editor/notes.md.autosave", ".cache/editor/notes.md.autosave", recovery },
        { ".cache/ide/projects/p1/AutoSave/draft.txt", ".cache/ide/projects/p1/AutoSave", recovery },
        { ".cache/game/crash_Recovery.bin", ".cache/game/crash_Recovery.bin", recovery },
        { ".var/app/org.kde.kdenlive/cache/kdenlive/recovery/project.kdenlive",
            ".var/app/org.kde.kdenlive/cache/kdenlive/recovery", recovery },
        // Vim's, Neovim's and SpaceVim's swap and undo folders, kept whole.
        { ".cache/SpaceVim/swap/%home%u%notes.md.swp", ".cache/SpaceVim/swap", recovery },
        { ".cache/SpaceVim/undofile/%home%u%notes.md", ".cache/SpaceVim/undofile", recovery },
        { ".cache/vim/undo/%home%u%notes.md", ".cache/vim/undo", recovery },
        { ".cache/vim/backup/%home%u%notes.md~", ".cache/vim/backup", recovery },
        { ".cache/nvim/swap/%home%u%notes.md.swo", ".cache/nvim/swap", recovery },
        { ".var/app/io.neovim.nvim/cache/nvim/undo/%home%u%todo.txt", ".var/app/io.neovim.nvim/cache/nvim/undo",
            recovery },
        { "snap/nvim/2345/.cache/nvim/swap/%home%u%todo.txt.swp", "snap/nvim/2345/.cache/nvim/swap", recovery },
        // Swap files by their names, beside other caches.
        { ".cache/editor/.notes.md.swp", ".cache/editor/.notes.md.swp", recovery },
        { ".cache/kate/.notes.md.kate-swp", ".cache/kate/.notes.md.kate-swp", recovery },
        // Emacs's auto-saves, their folders and its list of them.
        { ".cache/emacs/auto-save/#!home!u!notes.org#", ".cache/emacs/auto-save", recovery },
        { ".cache/emacs/saves/#!home!u!notes.org#", ".cache/emacs/saves/#!home!u!notes.org#", recovery },
        { ".cache/emacs/auto-save-list/.saves-4242-host~", ".cache/emacs/auto-save-list", recovery },
        // Blender's last session, its automatic save and backup copies.
        { ".cache/blender/quit.blend", ".cache/blender/quit.blend", recovery },
        { ".cache/blender/4242_autosave.blend", ".cache/blender/4242_autosave.blend", recovery },
        { ".cache/blender/scene.blend1", ".cache/blender/scene.blend1", recovery },
        { ".cache/paint/drawing.kra~", ".cache/paint/drawing.kra~", recovery },
        { ".cache/paint/notes.md.save", ".cache/paint/notes.md.save", recovery },
    };
    // Caches beside them are still items, as small as the kept names need.
    const struct {
        const char* file;
        const char* item;
    } offered[] {
        { ".cache/inkscape/fontconfig/fonts.cache", ".cache/inkscape/fontconfig" },
        { ".cache/editor/spell/en.dic", ".cache/editor/spell" },
        { ".cache/ide/projects/p1/index/a.idx", ".cache/ide/projects/p1/index" },
        { ".cache/game/shaders/a.bin", ".cache/game/shaders" },
        { ".cache/thumbnails/normal/a.png", ".cache/thumbnails" },
        { ".var/app/org.kde.kdenlive/cache/kdenlive/proxy/clip.mp4", ".var/app/org.kde.kdenlive/cache/kdenlive/proxy" },
        { ".cache/SpaceVim/plugins/vim-airline.vim", ".cache/SpaceVim/plugins" },
        { ".cache/vim/netrwhist", ".cache/vim/netrwhist" },
        { ".cache/nvim/luac/0a1b", ".cache/nvim/luac" },
        { ".var/app/io.neovim.nvim/cache/nvim/luac/0a1b", ".var/app/io.neovim.nvim/cache/nvim/luac" },
        { ".cache/emacs/eln-cache/a.eln", ".cache/emacs/eln-cache" },
        { ".cache/blender/thumbs/a.png", ".cache/blender/thumbs" },
        // Names that only look like recovery data: the folder goes whole.
        { ".cache/lookalikes/swapfile.bin", ".cache/lookalikes" },
        { ".cache/lookalikes/gimpswap.4242", ".cache/lookalikes" },
        { ".cache/lookalikes/backup-index.json", ".cache/lookalikes" },
        { ".cache/lookalikes/undo-icons.png", ".cache/lookalikes" },
        { ".cache/lookalikes/notes.swx", ".cache/lookalikes" },
        { ".cache/lookalikes/recoverable.dat", ".cache/lookalikes" },
        { ".cache/lookalikes/emacs#draft", ".cache/lookalikes" },
        { ".cache/lookalikes/scene.blend", ".cache/lookalikes" },
        { ".cache/lookalikes/notes.saved", ".cache/lookalikes" },
        // Outside the cache folders such a name is any file: the folder goes whole.
        { "Work/cleaned/session/autosave.txt", "Work/cleaned/session" },
        { "Work/cleaned/vim/undo/%home%u%notes.md", "Work/cleaned/vim" },
    };
    test::TempDir temp;
    const std::string home = temp.makeDir("home").string();
    for (const auto& entry : kept)
        temp.writeFile("home/" + std::string(entry.file), "kept");
    for (const auto& entry : offered)
        temp.writeFile("home/" + std::string(entry.file), "cache");
    EngineTarget elsewhere;
    elsewhere.id = "test-target";
    elsewhere.name = "Test target";
    elsewhere.homePaths = { "Work/cleaned" };

    const std::vector<EngineScanResult> scans = scanCaches(home, { elsewhere });
    for (const auto& entry : kept) {
        EXPECT_EQ(itemHolding(scans, home + "/" + entry.file), "") << entry.file;
        EXPECT_EQ(skipReason(scans, home + "/" + entry.keptAs), entry.reason) << entry.keptAs;
    }
    for (const auto& entry : offered)
        EXPECT_EQ(itemHolding(scans, home + "/" + entry.file), home + "/" + entry.item) << entry.file;
}

TEST(RecoveryDataNames, TheNamesOfRecoveryDataAndTheirLookAlikes)
{
    const struct {
        std::string name;
        bool isRecoveryData;
    } cases[] {
        { "undo", true },
        { "UndoDir", true },
        { "notes.md.swp", true },
        { ".notes.md.swa", true },
        { ".notes.md.swx", true },
        { "notes.md.swx", false },
        { "notes.md.swp.bak", false },
        { "#notes.org#", true },
        { "#notes.org", false },
        { "#", false },
        { ".#notes.org", true },
        { "QUIT.BLEND", true },
        { "scene.blend32", true },
        { "scene.blend0", false },
        { "scene.blend", false },
        { "notes.md.save.12", true },
        { "notes.md.save.", false },
        { "AUTO_SAVE.json", true },
        { "swapfile.bin", false },
        { "backups.db", false },
        // A name has at most 255 bytes.
        { std::string(255, '~'), true },
        { std::string(256, '~'), false },
    };
    for (const auto& entry : cases)
        EXPECT_EQ(EngineCatalog::isRecoveryDataName(entry.name), entry.isRecoveryData) << entry.name;
}

TEST(KeptCacheDataTest, InkscapesFolderIsLookedInsideBeforeItHoldsASave)
{
    // Offered whole, the folder would go with a save made between the scan and
    // the cleanup.
    test::TempDir temp;
    const std::string home = temp.makeDir("home").string();
    temp.writeFile("home/.cache/inkscape/fontconfig/fonts.cache", "cache");
    temp.writeFile("home/.cache/inkscape/extensions.cache", "cache");
    const std::vector<EngineScanResult> scans = scanCaches(home);
    EXPECT_EQ(
        itemHolding(scans, home + "/.cache/inkscape/fontconfig/fonts.cache"), home + "/.cache/inkscape/fontconfig");
    EXPECT_EQ(
        itemHolding(scans, home + "/.cache/inkscape/extensions.cache"), home + "/.cache/inkscape/extensions.cache");
}

TEST(KeptModelNames, WeightsAreKeptByTheNamesTheirProgramsGiveThem)
{
    const struct {
        const char* name;
        bool besideConfig;
        bool isKept;
    } cases[] {
        { "ggml-base.en.bin", false, true },
        { "GGML-large-v3.bin", false, true },
        { "ggml-model-q4_0.gguf", false, true },
        { "params_shard_0.bin", false, true },
        { "params_shard_117.bin", false, true },
        { "ggml-.bin", false, false },
        { "ggml.bin", false, false },
        { "shard_0.bin", false, false },
        { "ndarray-cache.bin", true, true },
    };
    for (const auto& entry : cases) {
        EXPECT_EQ(EngineCatalog::keptModelFileReason(entry.name, entry.besideConfig).has_value(), entry.isKept)
            << entry.name;
        if (entry.isKept) {
            EXPECT_TRUE(EngineCatalog::mayBeModelFile(entry.name)) << entry.name;
        }
    }
    // A folder holding one deeper inside is looked into.
    EXPECT_TRUE(EngineCatalog::suggestsModel("ggml-base.en.bin"));
    EXPECT_TRUE(EngineCatalog::suggestsModel("params_shard_3.bin"));

    // Any JSON file whose name holds "config" describes the ".bin" beside it.
    for (const char* name : { "config.json", "mlc-chat-config.json", "generation_config.json", "adapter_config.json",
             "Config.JSON", "params.json", "model_index.json" })
        EXPECT_TRUE(EngineCatalog::isModelConfigName(name)) << name;
    for (const char* name : { "settings.json", "config.txt", "config", ".json", "index.json" })
        EXPECT_FALSE(EngineCatalog::isModelConfigName(name)) << name;
}

TEST(KeptModelNames, FoldersHoldingSuchWeightsAreLeftAloneAndWhatIsBesideThemIsNot)
{
    test::TempDir temp;
    const std::string home = temp.makeDir("home").string();
    // whisper.cpp's models as Buzz keeps them; MLC's shards beside its
    // configuration; weights in a plain ".bin" beside a configuration named
    // after its program.
    temp.writeFile("home/.cache/Buzz/models/ggml-base.en.bin", "model");
    temp.writeFile("home/.cache/mlc-llm/Llama-3-8B/params_shard_0.bin", "model");
    temp.writeFile("home/.cache/mlc-llm/Llama-3-8B/mlc-chat-config.json", "{}");
    temp.writeFile("home/.cache/tts-app/voice/weights.bin", "model");
    temp.writeFile("home/.cache/tts-app/voice/voice-config.json", "{}");
    temp.writeFile("home/.cache/Buzz/http/0a1b", "cache");
    temp.writeFile("home/.cache/tts-app/http/0a1b", "cache");
    const std::vector<EngineScanResult> scans = scanCaches(home);

    EXPECT_EQ(skipReason(scans, home + "/.cache/Buzz/models"),
        EngineCatalog::keptModelFileReason("ggml-base.en.bin", false).value_or("none"));
    EXPECT_EQ(skipReason(scans, home + "/.cache/mlc-llm/Llama-3-8B"),
        EngineCatalog::keptModelFileReason("params_shard_0.bin", false).value_or("none"));
    EXPECT_EQ(skipReason(scans, home + "/.cache/tts-app/voice"),
        EngineCatalog::keptModelFileReason("weights.bin", true).value_or("none"));
    EXPECT_EQ(itemHolding(scans, home + "/.cache/Buzz/http/0a1b"), home + "/.cache/Buzz/http");
    EXPECT_EQ(itemHolding(scans, home + "/.cache/tts-app/http/0a1b"), home + "/.cache/tts-app/http");
}

} // namespace
} // namespace vexo
