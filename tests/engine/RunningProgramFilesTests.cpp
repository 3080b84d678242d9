// Files a program uses only while it runs, judged by the process table of a
// fixture system root: a Flatpak application's temporary folder and
// Jupyter's connection files.
#include "core/engine/catalog/EngineCatalog.h"
#include "core/engine/catalog/RecoveryData.h"
#include "core/engine/clean/EngineScanner.h"
#include "core/platform/RunningProcesses.h"

#include "support/ProcessTableFixtures.h"
#include "support/ScannerFixtures.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace vexo {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::system_clock;
using test::daysAgo;

const std::string inUse = "In use by a running program.";
const std::string usedRecently = "Used in the last 3 day(s), so it may still be needed.";
const std::string unknownIfRunning = "Whether a running program uses it could not be checked, so it was left alone.";

TEST(RunningProcessesTest, FlatpakScopesAndSandboxInfoNameTheApplication)
{
    const struct {
        const char* cgroup;
        std::set<std::string> applications;
    } scopes[] {
        { "0::/user.slice/user-1000.slice/user@1000.service/app.slice/app-flatpak-org.kde.krita-123456.scope\n",
            { "org.kde.krita" } },
        // An id with a "-" of its own is read whole.
        { "0::/app.slice/app-flatpak-org.example.App-beta-42.scope", { "org.example.App-beta" } },
        // cgroup v1: one line per hierarchy.
        { "12:pids:/user.slice/app-flatpak-org.gimp.GIMP-7.scope\n1:name=systemd:/user.slice/session-2.scope\n",
            { "org.gimp.GIMP" } },
        { "0::/app.slice/app-flatpak-org.kde.krita-.scope", {} },
        { "0::/app.slice/app-flatpak-org.kde.krita-12a.scope", {} },
        { "0::/app.slice/app-gnome-org.kde.krita-1234.scope", {} },
        { "0::/app.slice/app-flatpak-org.kde.krita-1234.service", {} },
        { "", {} },
    };
    for (const auto& entry : scopes)
        EXPECT_EQ(flatpakScopeApplications(entry.cgroup), entry.applications) << entry.cgroup;

    EXPECT_EQ(flatpakInfoApplication("[Application]\nname=org.kde.krita\nruntime=runtime/org.kde.Platform\n"),
        "org.kde.krita");
    EXPECT_EQ(flatpakInfoApplication("[Instance]\nname=x\r\n[Application]\r\nname=org.gimp.GIMP\r\n"), "org.gimp.GIMP");
    EXPECT_EQ(flatpakInfoApplication("[Runtime]\nname=org.kde.Platform\n"), "");
}

class RunningProgramFiles : public ::testing::Test {
protected:
    const EngineTarget& target(const std::string& id) const
    {
        for (const EngineTarget& one : EngineCatalog::userTargets()) {
            if (one.id == id)
                return one;
        }
        throw std::runtime_error("no target " + id);
    }

    EngineScanResult scan(const std::string& id) const
    {
        return EngineScanner::scan(target(id), guard, home, std::nullopt, true, Clock::now(), {}, {}, {}, root);
    }

    std::map<std::string, std::string> reasons(const EngineScanResult& result) const
    {
        std::map<std::string, std::string> byPath;
        for (const EngineScanSkip& skip : result.skips)
            byPath[fs::path(skip.path).lexically_relative(home).string()] = skip.reason;
        return byPath;
    }

    std::vector<std::string> items(const EngineScanResult& result) const
    {
        std::vector<std::string> paths;
        for (const EngineScanItem& item : result.items)
            paths.push_back(fs::path(item.url).lexically_relative(home).string());
        std::sort(paths.begin(), paths.end());
        return paths;
    }

    fs::path old(const std::string& relative, double days = 140)
    {
        const fs::path path = test::writeBytes(fs::path(home) / relative, 3000);
        test::ageTree(fs::path(home) / relative, daysAgo(days), daysAgo(days));
        return path;
    }

    test::TempDir dir;
    std::string home = fs::canonical(dir.makeDir("home")).string();
    std::string root = dir.makeDir("root").string();
    EngineGuard guard { home };
};

TEST_F(RunningProgramFiles, AFlatpaksTemporaryFolderIsInUseOnlyWhileItsApplicationRuns)
{
    // Krita is not running: its old swap file goes, its saves stay.
    const std::string krita = ".var/app/org.kde.krita/cache/tmp/";
    old(krita + "krita-swap-4242-0");
    old(krita + "krita-4242-document_0-autosave.kra");
    old(krita + "portrait.kra~");
    old(krita + "kritaA1b2/untitled.KRA-AUTOSAVE.kra");
    test::writeBytes(fs::path(home) / krita / "fresh-swap", 2000);
    old(".var/app/org.kde.krita/cache/fontconfig/c0ffee-le64.cache-8", 1);
    // Blender's, four days after it ended: its automatic save and its last
    // session stay, a rendered frame goes.
    const std::string blender = ".var/app/org.blender.Blender/cache/tmp/";
    old(blender + "4242_autosave.blend", 4);
    old(blender + "quit.blend", 4);
    old(blender + "render_0001.png", 4);
    // A program that sees its folder as its home, not running either.
    old(".var/app/com.example.Tool/.cache/tmp/old.bin");
    // Running: by the scope Flatpak made for it, by its sandbox's info alone.
    old(".var/app/org.gimp.GIMP/cache/tmp/gimp-swap-0");
    old(".var/app/org.inkscape.Inkscape/cache/tmp/inkscape-x1");
    // A Snap's is still left alone as before.
    old("snap/krita/90/.cache/tmp/swap");
    test::writeProcess(root, { 700, { "/app/bin/gimp-2.10" }, "0::/app.slice/app-flatpak-org.gimp.GIMP-700.scope\n" });
    test::writeProcess(root, { 701, { "/app/bin/inkscape" }, "", "org.inkscape.Inkscape" });
    test::writeProcess(root, { 702, { "/usr/bin/bash" } });

    const EngineScanResult result = scan("app-container-caches");
    EXPECT_EQ(items(result),
        (std::vector<std::string> { ".var/app/com.example.Tool/.cache/tmp/old.bin", blender + "render_0001.png",
            ".var/app/org.kde.krita/cache/fontconfig", ".var/app/org.kde.krita/cache/tmp/krita-swap-4242-0" }));
    const std::string saves(EngineCatalog::recoveryDataReason);
    const std::map<std::string, std::string> expected {
        { krita + "krita-4242-document_0-autosave.kra", saves },
        { krita + "portrait.kra~", saves },
        { krita + "kritaA1b2/untitled.KRA-AUTOSAVE.kra", saves },
        { blender + "4242_autosave.blend", saves },
        { blender + "quit.blend", saves },
        { krita + "fresh-swap", usedRecently },
        { ".var/app/org.gimp.GIMP/cache/tmp", inUse },
        { ".var/app/org.inkscape.Inkscape/cache/tmp", inUse },
        { "snap/krita/90/.cache/tmp", inUse },
    };
    EXPECT_EQ(reasons(result), expected);

    // No process table to look at: nothing is said to run, nor assumed ended.
    fs::remove_all(fs::path(root) / "proc");
    const auto unknown = reasons(scan("app-container-caches"));
    EXPECT_EQ(unknown.at(".var/app/org.kde.krita/cache/tmp"), unknownIfRunning);
    EXPECT_EQ(unknown.at(".var/app/org.gimp.GIMP/cache/tmp"), unknownIfRunning);
}

TEST_F(RunningProgramFiles, JupytersConnectionFilesGoOnceTheirKernelOrServerHasEnded)
{
    const std::string runtime = ".local/share/jupyter/runtime/";
    for (const char* name : { "kernel-0a1b2c3d-aaaa.json", "kernel-4e5f6a7b-bbbb.json", "kernel-5c6d-cccc.json",
             "kernel-7e8f-dddd.json", "kernel-9a0b-eeee.json", "jpserver-4242.json", "jpserver-4242-open.html",
             "jpserver-5151.json", "jpserver-5151-open.html", "nbserver-6161.json", "jupyter_cookie_secret" })
        test::writeBytes(fs::path(home) / runtime / name, 400);
    test::writeProcess(root,
        { 4243,
            { "/usr/bin/python3", "-m", "ipykernel_launcher", "-f",
                home + "/" + runtime + "kernel-0a1b2c3d-aaaa.json" } });
    test::writeProcess(root, { 4242, { "/usr/bin/python3", "/usr/bin/jupyter-lab" } });
    // Kernels started from the runtime folder name their file bare, as an
    // argument or an option's value; one started elsewhere names another
    // folder's file of the same name.
    test::writeProcess(root,
        { 4244, { "python3", "-m", "ipykernel_launcher", "-f", "kernel-5c6d-cccc.json" }, "", "",
            fs::path(home) / runtime });
    test::writeProcess(root,
        { 4245, { "python3", "-m", "ipykernel_launcher", "--f=kernel-7e8f-dddd.json" }, "", "",
            fs::path(home) / runtime });
    test::writeProcess(
        root, { 4246, { "python3", "-m", "ipykernel_launcher", "-f", "kernel-9a0b-eeee.json" }, "", "", dir.path() });

    const EngineScanResult result = scan("developer-tool-caches");
    EXPECT_EQ(items(result),
        (std::vector<std::string> { runtime + "jpserver-5151-open.html", runtime + "jpserver-5151.json",
            runtime + "kernel-4e5f6a7b-bbbb.json", runtime + "kernel-9a0b-eeee.json",
            runtime + "nbserver-6161.json" }));
    const std::map<std::string, std::string> expected {
        { runtime + "kernel-0a1b2c3d-aaaa.json", inUse },
        { runtime + "kernel-5c6d-cccc.json", inUse },
        { runtime + "kernel-7e8f-dddd.json", inUse },
        { runtime + "jpserver-4242.json", inUse },
        { runtime + "jpserver-4242-open.html", inUse },
    };
    EXPECT_EQ(reasons(result), expected);

    fs::remove_all(fs::path(root) / "proc");
    EXPECT_TRUE(items(scan("developer-tool-caches")).empty());
}

} // namespace
} // namespace vexo
