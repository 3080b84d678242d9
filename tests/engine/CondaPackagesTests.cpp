// conda's package cache, with environments linked into it the ways conda and
// mamba link them: the cache goes only when no environment would be left
// with links that lead nowhere.
#include "core/engine/catalog/EngineCatalog.h"
#include "core/engine/clean/EngineScanner.h"

#include "support/ScannerFixtures.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace vexo {
namespace {

namespace fs = std::filesystem;

const std::string package = "numpy-1.26.4-py311_0";
const std::string module = "lib/python3.11/site-packages/numpy/__init__.py";

void writeText(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

// A record of the package in an environment: how it was linked as a whole,
// and each file with how it was linked.
std::string record(
    const std::string& source, int linkType, const std::vector<std::pair<std::string, std::string>>& files)
{
    std::string paths;
    for (const auto& [path, type] : files)
        paths += std::string(paths.empty() ? "" : ",") + R"({"_path": ")" + path + R"(", "path_type": ")" + type
            + R"(", "size_in_bytes": 3000})";
    return R"({"name": "numpy", "version": "1.26.4", "link": {"source": ")" + source + R"(", "type": )"
        + std::to_string(linkType) + R"(}, "paths_data": {"paths": [)" + paths + R"(], "paths_version": 1}})";
}

class CondaPackages : public ::testing::Test {
protected:
    CondaPackages()
    {
        // The downloaded archive and the unpacked package; the base
        // environment holds the package's files as hard links, beside the
        // package's own link between two of its libraries, as conda links by
        // default.
        test::writeBytes(pkgs / (package + ".conda"), 6000);
        test::writeBytes(pkgs / package / module, 3000);
        test::writeBytes(pkgs / package / "lib/libopenblas.so.0", 2000);
        test::writeBytes(pkgs / package / "info/index.json", 500);
        fs::create_directories((conda / module).parent_path());
        fs::create_hard_link(pkgs / package / module, conda / module);
        fs::create_hard_link(pkgs / package / "lib/libopenblas.so.0", conda / "lib/libopenblas.so.0");
        fs::create_symlink("libopenblas.so.0", conda / "lib/libopenblas.so");
        writeText(conda / "conda-meta" / (package + ".json"),
            record((pkgs / package).string(), 1,
                { { module, "hardlink" }, { "lib/libopenblas.so.0", "hardlink" },
                    { "lib/libopenblas.so", "softlink" } }));
    }

    // A further environment of the installation, holding the package's
    // module as `linkType` and `pathType` say: a symbolic link into the cache
    // for "softlink".
    fs::path addEnvironment(
        const fs::path& environment, const std::string& source, int linkType, const std::string& pathType = "softlink")
    {
        fs::create_directories((environment / module).parent_path());
        if (pathType == "softlink")
            fs::create_symlink(pkgs / package / module, environment / module);
        else
            test::writeBytes(environment / module, 3000);
        writeText(environment / "conda-meta" / (package + ".json"), record(source, linkType, { { module, pathType } }));
        return environment;
    }

    EngineScanResult scan() const
    {
        const auto& targets = EngineCatalog::userTargets();
        const auto target = std::find_if(
            targets.begin(), targets.end(), [](const EngineTarget& one) { return one.id == "developer-tool-caches"; });
        return EngineScanner::scan(*target, guard, home, std::nullopt, true, std::chrono::system_clock::now(), {}, {});
    }

    // The items inside the cache, with their sizes.
    std::vector<std::pair<std::string, std::int64_t>> packageItems(const EngineScanResult& result) const
    {
        std::vector<std::pair<std::string, std::int64_t>> items;
        for (const EngineScanItem& item : result.items) {
            if (item.url.starts_with(pkgs.string() + "/"))
                items.emplace_back(fs::path(item.url).filename().string(), item.byteCount);
        }
        std::sort(items.begin(), items.end());
        return items;
    }

    std::string reasonFor(const EngineScanResult& result, const fs::path& path) const
    {
        for (const EngineScanSkip& skip : result.skips) {
            if (skip.path == path.string())
                return skip.reason;
        }
        return "none";
    }

    test::TempDir dir;
    std::string home = fs::canonical(dir.makeDir("home")).string();
    fs::path conda = fs::path(home) / "miniconda3";
    fs::path pkgs = conda / "pkgs";
    EngineGuard guard { home };
};

TEST_F(CondaPackages, HardLinkedEnvironmentsLeaveTheCacheToGoWithTheFiguresItFrees)
{
    const auto offered = packageItems(scan());
    // The module and the library are the environment's too: only the
    // package's description is freed with its folder.
    const std::vector<std::pair<std::string, std::int64_t>> expected {
        { package, test::allocatedBytes(pkgs / package / "info/index.json") },
        { package + ".conda", test::allocatedBytes(pkgs / (package + ".conda")) },
    };
    EXPECT_EQ(offered, expected);

    // The same as when no environment's records are there to read.
    fs::rename(conda / "conda-meta", conda / "records-aside");
    EXPECT_EQ(packageItems(scan()), expected);
}

TEST_F(CondaPackages, AnEnvironmentLinkedIntoTheCacheBySymbolicLinksKeepsIt)
{
    const std::string linked = "Conda environments use these packages through symbolic links (%s): removing them "
                               "breaks those environments.";
    const auto linkedBy = [&linked](const std::string& names) {
        std::string text = linked;
        return text.replace(text.find("%s"), 2, names);
    };
    const std::string unreadable
        = "Whether conda environments link to these packages could not be read, so they were left alone.";
    const fs::path elsewhere = dir.path() / "work";
    const struct {
        const char* what;
        std::function<void()> make;
        std::string reason; // "none": the cache is offered
    } cases[] {
        { "conda's always_softlink: the package linked as a whole by symbolic link",
            [&] { addEnvironment(conda / "envs/ml", (pkgs / package).string(), 2); }, linkedBy("ml") },
        { "mamba's: the files recorded as symbolic links into the cache",
            [&] { addEnvironment(conda / "envs/tools", (pkgs / package).string(), 1); }, linkedBy("tools") },
        { "two of them",
            [&] {
                addEnvironment(conda / "envs/ml", (pkgs / package).string(), 2);
                addEnvironment(conda / "envs/tools", (pkgs / package).string(), 1);
            },
            linkedBy("ml, tools") },
        { "an environment elsewhere that the user's list names",
            [&] {
                addEnvironment(elsewhere / "project-env", (pkgs / package).string(), 2);
                writeText(fs::path(home) / ".conda/environments.txt", (elsewhere / "project-env").string() + "\n");
            },
            linkedBy("project-env") },
        { "an environment of another installation's cache",
            [&] {
                addEnvironment(elsewhere / "other-env", (elsewhere / "opt/conda/pkgs" / package).string(), 2, "copy");
                writeText(fs::path(home) / ".conda/environments.txt", (elsewhere / "other-env").string() + "\n");
            },
            "none" },
        { "copied files", [&] { addEnvironment(conda / "envs/copied", (pkgs / package).string(), 3, "copy"); },
            "none" },
        { "a record that cannot be read",
            [&] { writeText(conda / "envs/broken/conda-meta/numpy-1.26.4-py311_0.json", R"({"link": {"type": )"); },
            unreadable },
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.what);
        for (const fs::path& made : { conda / "envs", elsewhere, fs::path(home) / ".conda" })
            fs::remove_all(made);
        entry.make();
        const EngineScanResult result = scan();
        EXPECT_EQ(reasonFor(result, pkgs), entry.reason);
        EXPECT_EQ(packageItems(result).empty(), entry.reason != "none");
    }
}

} // namespace
} // namespace vexo
