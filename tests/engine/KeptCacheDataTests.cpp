#include "core/engine/catalog/EngineCatalog.h"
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

} // namespace
} // namespace vexo
