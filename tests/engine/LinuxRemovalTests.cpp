/*
 * Checks how Linux applications are found, which leftovers are tied to them, and what removing
 * them does on disk. Each test builds a Desktop: a temporary home and system root with
 * applications, and a fake flatpak program that records its calls and is steered by marker files
 * in its tools folder. The usual path is app() to discover, leftovers() to find candidates, plan()
 * to tick the certain ones and remove() to carry the plan out; the tests then look at the report,
 * the recorded calls and the files. A Flatpak is uninstalled by its tool first, and its data moves
 * to the Trash only if that succeeded.
 */
#include "core/engine/apps/EngineUninstaller.h"
#include "core/engine/apps/FlatpakUninstall.h"
#include "core/engine/apps/LeftoverRules.h"

#include "support/LinuxAppFixtures.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace vexo {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Confidence = LeftoverConfidence;

// A fixed moment, so that plans do not depend on the clock.
const auto planTime = std::chrono::system_clock::time_point(std::chrono::seconds(1'700'000'000));

// The desktop, its applications, and the fake flatpak program.
struct Desktop {
    // Declared before the tool's path because the constructor creates everything inside it; the
    // whole desktop goes away with it.
    test::TempDir dir;
    std::string flatpak;

    Desktop()
    {
        test::makeLinuxDesktop(dir);
        flatpak = test::makeFakeFlatpak(dir, "tools");
    }

    // Symbolic links in the temporary folder's path are resolved here, and expected paths are
    // built from this result, so that string comparisons hold. fs::canonical throws if the folder
    // does not exist.
    std::string home() const { return fs::canonical(dir.path()).string() + "/home"; }
    std::string root() const { return dir.str() + "/root"; }
    EngineGuard guard() const { return EngineGuard(home()); }
    EngineUninstaller::Options options() const
    {
        // The grace time is short to keep the stop test quick. The time limit has to stay well
        // above the 10 seconds that test allows, or a tool ended by the limit could pass for one
        // ended by the user.
        EngineUninstaller::Options options;
        options.flatpakTool = flatpak;
        options.flatpakTimeLimit = 20s;
        options.terminationGrace = 1s;
        return options;
    }

    InstalledApp app(const std::string& name) const
    {
        // Discovers afresh on every call, so it shows what is installed at that moment. Tests use
        // this after a removal to see whether the application is still there.
        for (InstalledApp& app : EngineUninstaller::discover(home(), {}, root(), options())) {
            if (app.name == name)
                return app;
        }
        // The function returns a value, so a fatal assertion cannot be used here. The failure is
        // recorded and the test goes on with an empty application.
        ADD_FAILURE() << "no application " << name;
        return {};
    }

    std::vector<LeftoverCandidate> leftovers(const InstalledApp& app) const
    {
        return EngineUninstaller::leftovers(app, home(), guard(), {}, root());
    }

    // The plan the removal sheet makes: the application and every certain
    // leftover.
    EnginePlan plan(const InstalledApp& app) const
    {
        // Candidates found by name are only likely and stay unticked, and so does a certain one
        // that the guard refuses. Tests that expect a file to be gone therefore also prove that it
        // was a certain leftover.
        const auto candidates = leftovers(app);
        std::set<std::string> certain;
        for (const LeftoverCandidate& candidate : candidates) {
            if (candidate.confidence == Confidence::certain && candidate.decision.isAllowed())
                certain.insert(candidate.url);
        }
        return EngineUninstaller::plan(app, candidates, certain, true, guard(), false, planTime);
    }

    // Makes a new plan on each call, so files written after the application was discovered are
    // still taken into account.
    EngineCleanReport remove(const InstalledApp& app, const std::function<bool()>& isCancelled = {}) const
    {
        return EngineUninstaller::remove(app, plan(app), guard(), options(), isCancelled);
    }

    // One inner list for each run of the fake tool, holding its arguments. An empty result proves
    // that the tool was never started.
    std::vector<std::vector<std::string>> calls() const { return test::fakeFlatpakCalls(dir, "tools"); }
    bool exists(const std::string& relative) const { return fs::exists(dir.path() / relative); }
};

// Keyed by path so that the order of the candidates does not matter. If a path is listed twice,
// the later entry replaces the earlier one.
std::map<std::string, std::pair<std::string, Confidence>> byPath(const std::vector<LeftoverCandidate>& candidates)
{
    std::map<std::string, std::pair<std::string, Confidence>> found;
    for (const LeftoverCandidate& candidate : candidates)
        found[candidate.url] = { candidate.ruleLabel, candidate.confidence };
    return found;
}

TEST(LinuxLeftoversTest, TheXdgPlacesAreCertainByIdentifierAndLikelyByName)
{
    Desktop desktop;
    const std::string home = desktop.home();
    const auto& dir = desktop.dir;
    dir.writeFile("home/.var/app/com.example.Foo/config/x", "x");
    dir.writeFile("home/.local/share/com.example.Foo/db", "x");
    dir.writeFile("home/.local/state/com.example.Foo/log", "x");
    dir.writeFile("home/.config/autostart/com.example.Foo.desktop", "x");
    dir.writeFile("home/.local/share/icons/com.example.Foo.svg", "x");
    dir.writeFile("home/.local/share/icons/hicolor/scalable/apps/com.example.Foo.Devel.svg", "x");
    dir.writeFile("home/.local/share/icons/hicolor/48x48/apps/Foo.png", "x");
    dir.writeFile("home/.config/Foo/x", "x");
    dir.writeFile("home/.local/share/foo/x", "x");
    dir.writeFile("home/.local/share/applications/foo.desktop", "x");
    // Look-alikes: another application's names that only begin the same.
    dir.writeFile("home/.config/Foobar/x", "x");
    dir.writeFile("home/.local/share/icons/hicolor/48x48/apps/FooBar.png", "x");
    dir.writeFile("home/.config/com.example.FooBar/x", "x");
    // An empty folder with the application's name among the icons; it is absent from the expected
    // list, unlike the image files of that name.
    dir.makeDir("home/.local/share/icons/Foo");

    // Compares the complete map, so an extra candidate fails as surely as a missing one. Some
    // expected paths, such as .cache/Foo and the 256x256 icon, were made by the Desktop
    // constructor. The icon com.example.Foo.Devel.svg was written above but is not expected: a
    // longer identifier belongs to another application. Names match without regard to case, which
    // is why .local/share/foo is found for Foo, but only as likely.
    const auto found = byPath(desktop.leftovers(desktop.app("Foo")));
    const std::map<std::string, std::pair<std::string, Confidence>> expected = {
        { home + "/.var/app/com.example.Foo", { "Flatpak data", Confidence::certain } },
        { home + "/.config/com.example.Foo", { "Settings", Confidence::certain } },
        { home + "/.local/share/com.example.Foo", { "Application data", Confidence::certain } },
        { home + "/.local/state/com.example.Foo", { "State data", Confidence::certain } },
        { home + "/.local/share/applications/com.example.Foo.desktop", { "Menu entry", Confidence::certain } },
        { home + "/.config/autostart/com.example.Foo.desktop", { "Autostart entry", Confidence::certain } },
        { home + "/.local/share/icons/com.example.Foo.svg", { "Icon", Confidence::certain } },
        { home + "/.local/share/icons/hicolor/256x256/apps/com.example.Foo.png", { "Icon", Confidence::certain } },
        { home + "/.cache/Foo", { "Cache (by name)", Confidence::likely } },
        { home + "/.config/Foo", { "Settings (by name)", Confidence::likely } },
        { home + "/.local/share/icons/hicolor/48x48/apps/Foo.png", { "Icon (by name)", Confidence::likely } },
        { home + "/.local/share/foo", { "Application data (by name)", Confidence::likely } },
        { home + "/.local/share/applications/foo.desktop", { "Menu entry (by name)", Confidence::likely } },
    };
    EXPECT_EQ(found, expected);
}

TEST(LinuxLeftoversTest, SharedPlacesAndTheApplicationItselfAreNeverLeftovers)
{
    Desktop desktop;
    const auto& dir = desktop.dir;
    dir.writeFile("home/.local/share/Trash/files/a", "x");
    dir.writeFile("home/.local/share/flatpak/repo/x", "x");
    dir.writeFile("home/.config/autostart/other.desktop", "x");
    dir.writeFile("home/.local/share/icons/hicolor/index.theme", "x");
    // Each name is used both as the name and as the identifier, so that neither kind of rule may
    // claim a folder that all applications share. Without this protection, an application called
    // Trash would offer the user's whole Trash as its leftover.
    for (const char* name : { "Trash", "Flatpak", "autostart", "applications", "icons", "hicolor", "VexoCleaner" }) {
        InstalledApp app;
        app.name = name;
        app.bundleID = name;
        app.url = "/nowhere/" + std::string(name);
        EXPECT_TRUE(desktop.leftovers(app).empty()) << name;
    }
    // A home-installed folder under ~/.local/share is the application, not
    // its own leftover.
    test::writeProgram(dir, "home/.local/share/Sketch/bin/sketch");
    test::writeDesktopEntry(dir, "home/.local/share/applications/sketch.desktop", "Sketch",
        desktop.home() + "/.local/share/Sketch/bin/sketch");
    // The application is the folder that holds bin/sketch, not the program file. That folder also
    // has the name and place of application data, so the rules by name would claim it if it were
    // not excluded.
    const InstalledApp sketch = desktop.app("Sketch");
    EXPECT_EQ(sketch.url, desktop.home() + "/.local/share/Sketch");
    for (const LeftoverCandidate& candidate : desktop.leftovers(sketch))
        EXPECT_FALSE(candidate.url.starts_with(sketch.url)) << candidate.url;
}

TEST(LinuxRemovalTest, AFlatpakIsUninstalledOnceThenItsDataGoesToTheTrash)
{
    Desktop desktop;
    const InstalledApp notes = desktop.app("Notes");
    const EngineCleanReport report = desktop.remove(notes);

    // Compares the full list of calls: exactly one, for the user's installation, and without
    // questions that would wait for an answer.
    EXPECT_EQ(desktop.calls(),
        (std::vector<std::vector<std::string>> { { "uninstall", "--noninteractive", "--user", "org.example.Notes" } }));
    // The application, then its data folder.
    ASSERT_EQ(report.outcomes.size(), 2U);
    // The application comes first in the report, and its data follows only after the tool has
    // succeeded.
    EXPECT_EQ(report.outcomes[0].url, notes.url);
    EXPECT_TRUE(report.outcomes[0].wasUninstalled);
    EXPECT_FALSE(report.outcomes[0].error);
    EXPECT_GE(report.outcomes[0].byteCount, 7000);
    // The leftovers are moved and not uninstalled, so the flag may be set on the first outcome
    // only.
    for (std::size_t i = 1; i < report.outcomes.size(); ++i) {
        EXPECT_FALSE(report.outcomes[i].wasUninstalled);
        EXPECT_FALSE(report.outcomes[i].error) << *report.outcomes[i].error;
    }
    EXPECT_FALSE(desktop.exists("home/.var/app/org.example.Notes"));
    EXPECT_TRUE(desktop.exists("home/.local/share/Trash/files/org.example.Notes/data/notes.db"));
    // The installation is Flatpak's to change: only the data went to the Trash.
    EXPECT_FALSE(desktop.exists("home/.local/share/Trash/files/org.example.Notes/current"));
    EXPECT_FALSE(desktop.exists("home/.local/share/flatpak/app/org.example.Notes"));
}

TEST(LinuxRemovalTest, AToolThatSaysItUninstalledWhatIsStillInstalledFailsAndNothingMoves)
{
    Desktop desktop;
    // This marker makes the fake tool report success while leaving the installation in place.
    desktop.dir.writeFile("tools/keeps");
    const InstalledApp notes = desktop.app("Notes");
    const EngineCleanReport report = desktop.remove(notes);

    // A single outcome: the tool's success is checked against the disk, and when the application
    // is still there the plan stops before its data.
    ASSERT_EQ(report.outcomes.size(), 1U);
    EXPECT_EQ(report.outcomes[0].error, "Flatpak reported it as uninstalled, but it is still installed.");
    EXPECT_FALSE(report.outcomes[0].wasUninstalled);
    EXPECT_TRUE(report.removed().empty());
    EXPECT_TRUE(desktop.exists("home/.var/app/org.example.Notes/data/notes.db"));
    // The Trash's files folder was not even created, so no move was begun.
    EXPECT_FALSE(desktop.exists("home/.local/share/Trash/files"));
    EXPECT_EQ(desktop.app("Notes").url, notes.url);
}

TEST(LinuxRemovalTest, AFailingToolsEndlessOutputKeepsOnlyItsEnd)
{
    // 100 MB of warnings, then the error that matters.
    Desktop desktop;
    // Writes the warnings to the error output, which is where the message is read from. So much
    // text does not fit in a pipe's buffer, so the output has to be read while the tool runs;
    // otherwise the tool would block on writing and never reach its last line.
    const std::string tool = desktop.dir
                                 .writeFile("chatty/flatpak",
                                     "#!/bin/sh\n"
                                     "yes 'warning: still trying' | head -c 100000000 >&2\n"
                                     "echo 'error: No space left on device' >&2\n"
                                     "exit 1\n")
                                 .string();
    // The file is written as plain data and needs the permission to be executed before it can be
    // run.
    fs::permissions(tool, fs::perms::owner_all);
    const FlatpakUninstall::Result result = FlatpakUninstall::run(tool, "org.example.Notes", false, {});
    EXPECT_EQ(result.kind, FlatpakUninstall::Result::Kind::failed);
    // The line break that echo adds is trimmed, so the text ends with the message itself. On
    // failure only the first 80 characters are printed.
    EXPECT_TRUE(result.text.ends_with("error: No space left on device")) << result.text.substr(0, 80);
    EXPECT_LE(result.text.size(), 1004U);
}

TEST(LinuxRemovalTest, ASystemFlatpakIsUninstalledFromTheSystemInstallation)
{
    Desktop desktop;
    // Placed under the system root and not in the home, which is what makes it a shared
    // installation and turns the option in the call from --user to --system.
    test::makeFlatpakApp(desktop.dir, "root/var/lib/flatpak", "org.example.Shared", "Shared", "1.0");
    const InstalledApp shared = desktop.app("Shared");
    ASSERT_TRUE(shared.isSharedInstall);
    EXPECT_FALSE(desktop.remove(shared).outcomes.at(0).error);
    EXPECT_EQ(desktop.calls(),
        (std::vector<std::vector<std::string>> {
            { "uninstall", "--noninteractive", "--system", "org.example.Shared" } }));
}

TEST(LinuxRemovalTest, AFailingToolLeavesEverythingInPlaceWithItsMessage)
{
    Desktop desktop;
    // With this marker the fake tool fails, and the marker's text is what it prints. The line
    // break at the end is gone from the reported error.
    desktop.dir.writeFile("tools/fails", "error: org.example.Notes/x86_64/stable not installed\n");
    const InstalledApp notes = desktop.app("Notes");
    const EngineCleanReport report = desktop.remove(notes);

    ASSERT_EQ(report.outcomes.size(), 1U);
    EXPECT_EQ(report.outcomes[0].error, "error: org.example.Notes/x86_64/stable not installed");
    EXPECT_FALSE(report.outcomes[0].wasUninstalled);
    EXPECT_EQ(report.freedBytes(), 0);
    EXPECT_TRUE(report.removed().empty());
    EXPECT_TRUE(desktop.exists("home/.var/app/org.example.Notes/data/notes.db"));
    EXPECT_FALSE(desktop.exists("home/.local/share/Trash/files"));

    // A tool that says nothing is reported by its exit status.
    desktop.dir.writeFile("tools/fails", "");
    // The same application can be removed again because the first attempt changed nothing. With no
    // text to show, the exit status takes its place.
    EXPECT_EQ(desktop.remove(notes).outcomes.at(0).error, "flatpak uninstall failed (exit 1).");
}

TEST(LinuxRemovalTest, StopEndsTheToolAndLeavesTheDataInPlace)
{
    Desktop desktop;
    // This marker makes the fake tool run on without ending, so that only the stop can finish the
    // removal.
    desktop.dir.writeFile("tools/hangs");
    const InstalledApp notes = desktop.app("Notes");
    std::atomic<bool> isStopped = false;
    // Sets the flag from a second thread while remove() blocks this one. The flag is atomic
    // because both threads use it, and 300 ms leaves the tool time to start.
    std::thread stopper([&isStopped] {
        std::this_thread::sleep_for(300ms);
        isStopped = true;
    });
    const auto start = std::chrono::steady_clock::now();
    const EngineCleanReport report = desktop.remove(notes, [&isStopped] { return isStopped.load(); });
    // Joined before the first assertion that can leave the test early: destroying a thread that is
    // still joinable ends the whole program.
    stopper.join();

    // Half of the 20 seconds the tool is allowed, so passing shows that the stop ended it and not
    // the time limit.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
    EXPECT_TRUE(report.wasCancelled);
    ASSERT_EQ(report.outcomes.size(), 1U);
    EXPECT_TRUE(report.outcomes[0].error);
    EXPECT_TRUE(desktop.exists("home/.var/app/org.example.Notes/data/notes.db"));
}

TEST(LinuxRemovalTest, WhatCannotBeAFlatpakIdNeverReachesTheTool)
{
    Desktop desktop;
    InstalledApp forged = desktop.app("Notes");
    // The id is handed to the tool as an argument, and this one would be read as an option. The
    // folder is created as well, so that the refusal comes from the id and not from a missing
    // path.
    forged.bundleID = "--system";
    forged.url = desktop.home() + "/.local/share/flatpak/app/--system";
    desktop.dir.makeDir("home/.local/share/flatpak/app/--system");
    const EngineCleanReport report = EngineUninstaller::remove(forged,
        EngineUninstaller::plan(forged, {}, {}, true, desktop.guard(), false, planTime), desktop.guard(),
        desktop.options(), {});
    ASSERT_EQ(report.outcomes.size(), 1U);
    EXPECT_EQ(report.outcomes[0].error, "Not a valid Flatpak application id.");
    EXPECT_TRUE(desktop.calls().empty());
    // Calls the lower layer directly: the id is checked there too, so a space with a second option
    // behind it fails without the tool being started.
    EXPECT_EQ(FlatpakUninstall::run(desktop.flatpak, "org.example.App --user", false, {}).kind,
        FlatpakUninstall::Result::Kind::failed);
    EXPECT_TRUE(desktop.calls().empty());

    // Without the program, nothing is uninstalled and nothing else moves.
    EngineUninstaller::Options none = desktop.options();
    // With no tool set, the application's own step fails. As with a failing tool, that ends the
    // plan before the data folder is reached.
    none.flatpakTool.reset();
    const InstalledApp notes = desktop.app("Notes");
    const EngineCleanReport missing = EngineUninstaller::remove(notes, desktop.plan(notes), desktop.guard(), none, {});
    ASSERT_EQ(missing.outcomes.size(), 1U);
    EXPECT_TRUE(missing.outcomes[0].error);
    EXPECT_TRUE(desktop.exists("home/.var/app/org.example.Notes"));
}

TEST(LinuxRemovalTest, AppImagesAndHomeFoldersGoToTheTrashSystemOnesNever)
{
    Desktop desktop;
    const InstalledApp foo = desktop.app("Foo");
    const EngineCleanReport fooReport = desktop.remove(foo);
    EXPECT_TRUE(fooReport.failed().empty());
    EXPECT_FALSE(desktop.exists("home/Applications/Foo-2.1.0-x86_64.AppImage"));
    EXPECT_FALSE(desktop.exists("home/.config/com.example.Foo"));
    EXPECT_FALSE(desktop.exists("home/.local/share/applications/com.example.Foo.desktop"));
    // Found by name only: left for the user to tick.
    EXPECT_TRUE(desktop.exists("home/.cache/Foo"));
    EXPECT_TRUE(desktop.exists("home/.config/FooBar/config"));
    // An AppImage is a plain file that moves to the Trash, so Flatpak has no part in it.
    EXPECT_TRUE(desktop.calls().empty());

    const InstalledApp painter = desktop.app("Painter");
    // The lower-case painter folders checked below go too, so they count as certain for this
    // application; plan() ticks nothing less.
    EXPECT_TRUE(desktop.remove(painter).failed().empty());
    EXPECT_FALSE(desktop.exists("home/opt/Painter"));
    EXPECT_FALSE(desktop.exists("home/.config/painter"));
    EXPECT_FALSE(desktop.exists("home/.local/state/painter"));
    // Only the application's own folder is removed, not the opt folder that holds it.
    EXPECT_TRUE(desktop.exists("home/opt"));

    const InstalledApp editor = desktop.app("Editor");
    // The application stays in the plan as its first item, marked as skipped with a reason, so the
    // user can be told why it is not removed. Only the plan is made here; nothing is carried out.
    const EnginePlan editorPlan = desktop.plan(editor);
    ASSERT_FALSE(editorPlan.items.empty());
    EXPECT_EQ(editorPlan.items[0].decision,
        EnginePlanDecision::skip("Installed with the system's packages. Remove it with the package manager."));
    desktop.dir.writeFile("root/opt/Shared.AppImage", "x");
    const InstalledApp shared = desktop.app("Shared");
    EXPECT_EQ(desktop.plan(shared).items.at(0).decision,
        EnginePlanDecision::skip("Installed for all users. Removing it needs administrator rights."));
}

TEST(LinuxRemovalTest, TheToolsMessageIsShortReadableText)
{
    // Control characters such as the escape and the carriage return are dropped, but the printable
    // rest of a colour code stays: "\x1b[1m" becomes "[1m". Spaces and line breaks at both ends
    // are trimmed.
    EXPECT_EQ(FlatpakUninstall::failureText(1, "  \x1b[1merror:\x1b[0m bad\r\n\n"), "[1merror:[0m bad");
    // Each byte outside ASCII becomes one question mark. The accented letter is two bytes in UTF-8
    // and gives two, and the stray \xff gives one.
    EXPECT_EQ(FlatpakUninstall::failureText(1, "caf\xc3\xa9 \xff"), "caf?? ?");
    // A long message keeps its end, where the tool's final error is.
    // Appended to a named string: a literal added to a temporary one makes
    // GCC 12's optimiser warn about a write that cannot happen (-Warray-bounds).
    std::string message(5000, 'e');
    message += "\nerror: last";
    // The input is 5012 bytes: 5000 letters and the 12 bytes of the last line. The result is cut
    // at the front, marked there with an ellipsis, and the line break inside the kept part
    // survives.
    const std::string longText = FlatpakUninstall::failureText(1, message);
    EXPECT_LE(longText.size(), 1004U);
    EXPECT_TRUE(longText.starts_with("\u2026"));
    EXPECT_TRUE(longText.ends_with("\nerror: last"));
    // Nothing is left after trimming, so the text is made from the exit status, which is the first
    // argument.
    EXPECT_EQ(FlatpakUninstall::failureText(3, " \n"), "flatpak uninstall failed (exit 3).");
}

} // namespace
} // namespace vexo
