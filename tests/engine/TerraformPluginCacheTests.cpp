// Terraform's plugin cache, which projects link their providers to: kept
// where it is shaped like one, whatever names it, and where the user's
// settings put it; a folder of another shape still goes.
#include "core/engine/catalog/EngineCatalog.h"
#include "core/engine/clean/EngineScanner.h"

#include "support/ScannerFixtures.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace vexo {
namespace {

namespace fs = std::filesystem;

const std::string provider = "registry.terraform.io/hashicorp/aws/5.0.0/linux_amd64/terraform-provider-aws_v5.0.0";
const std::string nested = "tools/terraform/plugins/registry.opentofu.org/hashicorp/null/3.2.2/linux_arm64/"
                           "terraform-provider-null_v3.2.2";
const std::string legacy = "tf-legacy/linux_amd64/terraform-provider-aws_v2.70.0_x4";
const std::string unversioned
    = "tf-unversioned/registry.terraform.io/hashicorp/aws/latest/linux_amd64/terraform-provider-aws";
const std::string kept(EngineCatalog::terraformPluginCacheReason);

class TerraformPluginCache : public ::testing::Test {
protected:
    TerraformPluginCache()
    {
        // Shaped like a plugin cache: under a name of the user's, as
        // developer-tool-caches' own ~/.cache/terraform, and deeper in
        // another tool's folder beside that tool's cache.
        test::writeBytes(cache / "tf-plugins" / provider, 5000);
        test::writeBytes(cache / "terraform" / provider, 5000);
        test::writeBytes(cache / nested, 3000);
        test::writeBytes(cache / "tools/http/0a1b", 2000);
        // Providers placed otherwise: loose, in the layout of Terraform 0.12
        // (<os>_<arch>/ alone), and with a version that is no number.
        test::writeBytes(cache / "tf-loose/terraform-provider-aws", 4000);
        test::writeBytes(cache / legacy, 4000);
        test::writeBytes(cache / unversioned, 4000);
        test::writeBytes(cache / "thumbnails/normal/0a1b.png", 1000);
    }

    std::vector<EngineScanResult> scans(const TerraformSettings& settings = {}) const
    {
        std::vector<EngineScanResult> results;
        for (const EngineTarget& target : EngineCatalog::userTargets()) {
            if (target.id == "user-caches" || target.id == "developer-tool-caches")
                results.push_back(EngineScanner::scan(target, guard, home, std::nullopt, true,
                    std::chrono::system_clock::now(), {}, {}, {}, "/", {}, settings));
        }
        return results;
    }

    static std::string reasonFor(const std::vector<EngineScanResult>& results, const fs::path& path)
    {
        for (const EngineScanResult& result : results) {
            for (const EngineScanSkip& skip : result.skips) {
                if (skip.path == path.string())
                    return skip.reason;
            }
        }
        return "none";
    }

    static bool isOffered(const std::vector<EngineScanResult>& results, const fs::path& file)
    {
        return std::any_of(results.begin(), results.end(), [&file](const EngineScanResult& result) {
            return std::any_of(result.items.begin(), result.items.end(), [&file](const EngineScanItem& item) {
                return file.string() == item.url || file.string().starts_with(item.url + "/");
            });
        });
    }

    test::TempDir dir;
    std::string home = fs::canonical(dir.makeDir("home")).string();
    fs::path cache = fs::path(home) / ".cache";
    EngineGuard guard { home };
};

TEST_F(TerraformPluginCache, AFolderShapedLikeOneIsKeptWhateverNamesIt)
{
    const auto results = scans();
    EXPECT_EQ(reasonFor(results, cache / "tf-plugins"), kept);
    // Where the target's own folder is the cache, its provider folders stay.
    EXPECT_EQ(reasonFor(results, cache / "terraform/registry.terraform.io"), kept);
    EXPECT_EQ(reasonFor(results, cache / "tools/terraform/plugins"), kept);
    for (const std::string& relative : { "tf-plugins/" + provider, "terraform/" + provider, nested })
        EXPECT_FALSE(isOffered(results, cache / relative)) << relative;
    EXPECT_TRUE(isOffered(results, cache / "tools/http/0a1b"));

    for (const std::string& relative : { std::string("tf-loose/terraform-provider-aws"), legacy, unversioned,
             std::string("thumbnails/normal/0a1b.png") })
        EXPECT_TRUE(isOffered(results, cache / relative)) << relative;
}

TEST_F(TerraformPluginCache, ThePlacesTheSettingsNameAreKept)
{
    // The variables name places kept whole whatever they hold; a
    // configuration file names one as ~/.terraformrc does.
    const fs::path config = test::writeBytes(dir.path() / "etc/cli.tfrc", 0);
    std::ofstream(config) << "provider_installation {\n}\nplugin_cache_dir = \"$HOME/.cache/tf-unversioned\"\n";
    const struct {
        TerraformSettings settings;
        std::vector<std::string> keptFiles;
    } cases[] {
        { { (cache / "tf-legacy").string(), {} }, { legacy } },
        { { "$HOME/.cache/tf-legacy/", {} }, { legacy } },
        { { {}, config.string() }, { unversioned } },
        { { (cache / "tf-legacy").string(), config.string() }, { legacy, unversioned } },
        // Relative, or the home or the cache folder itself: nothing kept
        // whole for it.
        { { "tf-legacy", "cli.tfrc" }, {} },
        { { home, {} }, {} },
        { { cache.string(), {} }, {} },
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.settings.pluginCacheDir + " " + entry.settings.configFile);
        const auto results = scans(entry.settings);
        for (const std::string& file : { legacy, unversioned }) {
            const bool isKept
                = std::find(entry.keptFiles.begin(), entry.keptFiles.end(), file) != entry.keptFiles.end();
            const std::string folder = file.substr(0, file.find('/'));
            EXPECT_EQ(reasonFor(results, cache / folder), isKept ? kept : "none") << folder;
            EXPECT_NE(isOffered(results, cache / file), isKept) << file;
        }
        EXPECT_TRUE(isOffered(results, cache / "thumbnails/normal/0a1b.png"));
    }
}

} // namespace
} // namespace vexo
