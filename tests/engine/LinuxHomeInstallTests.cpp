/*
 * Checks what counts as one application when a program lives in the user's home, and that removing
 * it leaves the user's own files in place. The fixture writes a list of localized user folders,
 * and every scan, guard and removal it starts reads that list afresh, so a test can rewrite the
 * file and ask again. The first tests cover reading the list and the protection that follows from
 * it. The later ones plant programs and menu entries, scan, and in most cases go on through
 * leftovers, plan and removal to look at the home Trash and at the files that must remain.
 */
#include "core/engine/apps/EngineUninstaller.h"
#include "core/engine/apps/UserFolders.h"
#include "core/engine/guard/PathText.h"

#include "support/LinuxAppFixtures.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace vexo {
namespace {

namespace fs = std::filesystem;
using Confidence = LeftoverConfidence;

// A fixed time for the plans, so that they do not depend on the clock.
const auto planTime = std::chrono::system_clock::time_point(std::chrono::seconds(1'700'000'000));

// A user's home with localized user folders (French: Vidéos, Modèles) and
// documents kept in ~/Data/Docs, the system's folders beside it.
struct Home {
    test::TempDir dir;

    Home()
    {
        dir.makeDir("root");
        dir.makeDir("elsewhere/Musique");
        // Besides plain entries the list holds the awkward ones: the home itself written as
        // "$HOME/", an absolute path outside the home, an indented line with escaped quotes, a key
        // that is no XDG folder, and a relative path. The first test expects the home, the foreign
        // key and the relative path to add nothing.
        dir.writeFile("home/.config/user-dirs.dirs",
            "# This file is written by xdg-user-dirs-update\n"
            "XDG_DESKTOP_DIR=\"$HOME/Bureau\"\n"
            "XDG_DOWNLOAD_DIR=\"$HOME/Téléchargements\"\n"
            "XDG_TEMPLATES_DIR=\"$HOME/Modèles\"\n"
            "XDG_PUBLICSHARE_DIR=\"$HOME/\"\n"
            "XDG_DOCUMENTS_DIR=\"$HOME/Data/Docs\"\n"
            "XDG_MUSIC_DIR=\""
                + dir.str()
                + "/elsewhere/Musique\"\n"
                  "  XDG_PICTURES_DIR=\"$HOME/Mes \\\"Images\\\"\"\n"
                  "XDG_VIDEOS_DIR=\"$HOME/Vidéos\"\n"
                  "NOT_A_FOLDER=\"$HOME/Other\"\n"
                  "XDG_BROKEN_DIR=\"relative/path\"\n");
    }

    // Resolved because the tests compare paths as text; root() and dir.str() keep the temporary
    // folder as it was spelled.
    std::string home() const { return fs::canonical(dir.path()).string() + "/home"; }
    std::string root() const { return dir.str() + "/root"; }
    // Read from disk at each call. A test that rewrites user-dirs.dirs therefore sees the change
    // in the next guard, scan or removal without building a new Home.
    UserFolders userFolders() const { return readUserFolders(home(), home() + "/.config"); }
    EngineGuard guard() const { return EngineGuard(home(), {}, userFolders().folders); }

    EngineUninstaller::Options options() const
    {
        EngineUninstaller::Options options;
        options.flatpakTool = "/usr/bin/flatpak";
        // Scan and removal both get the same folders as the guard, so they agree on what belongs
        // to the user.
        options.userFolders = userFolders();
        return options;
    }

    std::vector<InstalledApp> discover() const { return EngineUninstaller::discover(home(), {}, root(), options()); }

    // Scans again at each call and returns copies of every application with that name. An empty
    // result means none, two mean a name shared by separate applications, and a call after a
    // removal shows the new state.
    std::vector<InstalledApp> named(const std::string& name) const
    {
        std::vector<InstalledApp> found;
        for (InstalledApp& app : discover()) {
            if (app.name == name)
                found.push_back(std::move(app));
        }
        return found;
    }

    std::vector<LeftoverCandidate> leftovers(const InstalledApp& app) const
    {
        return EngineUninstaller::leftovers(app, home(), guard(), {}, root());
    }

    // What the removal sheet does by default: the application and every
    // certain leftover the guard allows, to the home Trash.
    EngineCleanReport remove(const InstalledApp& app) const
    {
        const auto candidates = leftovers(app);
        std::set<std::string> certain;
        for (const LeftoverCandidate& candidate : candidates) {
            // Both conditions are needed: a certain leftover that the guard refuses is not
            // selected, and neither is an allowed one that is less than certain.
            if (candidate.confidence == Confidence::certain && candidate.decision.isAllowed())
                certain.insert(candidate.url);
        }
        const EnginePlan plan = EngineUninstaller::plan(app, candidates, certain, true, guard(), false, planTime);
        return EngineUninstaller::remove(app, plan, guard(), options(), {});
    }

    // The names at the top level of the home Trash. Before the first removal the folder need not
    // exist, and the result is then empty.
    std::vector<std::string> trashed() const
    {
        std::vector<std::string> names;
        const fs::path files = dir.path() / "home/.local/share/Trash/files";
        if (fs::exists(files)) {
            for (const auto& entry : fs::directory_iterator(files))
                names.push_back(entry.path().filename().string());
        }
        // A directory iterator gives no particular order, so the names are sorted to make them
        // comparable with a fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }

    // The id becomes the file name of the entry, and " %U" is appended to the program, so callers
    // pass a bare path without arguments.
    void writeEntry(const std::string& id, const std::string& name, const std::string& program) const
    {
        test::writeDesktopEntry(dir, "home/.local/share/applications/" + id + ".desktop", name, program + " %U");
    }
};

TEST(UserFoldersTest, TheDesktopsListGivesLocalizedAndMovedFoldersBesideTheDefaultNames)
{
    Home machine;
    const std::string home = machine.home();
    const std::string elsewhere = fs::canonical(machine.dir.path()).string() + "/elsewhere";
    // Turns Vidéos into a link to another folder. It has to exist before the list is read, because
    // the result must hold both the path as written and the folder it leads to.
    fs::create_directory_symlink(elsewhere + "/Musique", machine.dir.path() / "home/Vidéos");
    const UserFolders folders = machine.userFolders();
    // The eight default names come first, then the folders from the list. The last two belong
    // together: Vidéos and the target of its link.
    const std::vector<std::string> expected = { home + "/Desktop", home + "/Documents", home + "/Downloads",
        home + "/Music", home + "/Pictures", home + "/Public", home + "/Templates", home + "/Videos", home + "/Bureau",
        home + "/Téléchargements", home + "/Modèles", home + "/Data/Docs", machine.dir.str() + "/elsewhere/Musique",
        home + "/Mes \"Images\"", home + "/Vidéos", elsewhere + "/Musique" };
    std::vector<std::string> sortedExpected = expected;
    std::vector<std::string> found = folders.folders;
    std::sort(sortedExpected.begin(), sortedExpected.end());
    // The folder outside the home is expected in two spellings, as written and resolved. They are
    // the same text when the temporary folder has no links in its path, so duplicates are dropped
    // here. The found list is not reduced, which means that a folder reported twice fails the
    // comparison.
    sortedExpected.erase(std::unique(sortedExpected.begin(), sortedExpected.end()), sortedExpected.end());
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, sortedExpected);
    // Compared unsorted: the default name comes before the localized one.
    EXPECT_EQ(folders.downloads, (std::vector<std::string> { home + "/Downloads", home + "/Téléchargements" }));
    // Without the file, the default names only.
    EXPECT_EQ(readUserFolders(home, home + "/missing").folders, defaultUserFolders(home).folders);
    EXPECT_EQ(defaultUserFolders(home).folders.size(), 8U);
}

TEST(UserFoldersTest, TheGuardProtectsEveryUserFolderLocalizedOrNot)
{
    Home machine;
    const std::string home = machine.home();
    // "Data" is not named in the list; it is here because it holds Data/Docs and must be refused
    // along with it.
    for (const char* folder : { "Vidéos", "Modèles", "Bureau", "Data/Docs", "Data", "Videos", "Templates", "Public" })
        machine.dir.makeDir(std::string("home/") + folder);
    machine.dir.writeFile("home/Vidéos/clip.mp4", "clip");
    const EngineGuard guard = machine.guard();
    for (const std::string folder : { "Vidéos", "Modèles", "Bureau", "Data/Docs", "Data" })
        EXPECT_FALSE(guard.decide(home + "/" + folder, home).isAllowed()) << folder;
    // Under their default names, with or without the desktop's list.
    for (const std::string folder : { "Videos", "Templates", "Public" }) {
        EXPECT_FALSE(guard.decide(home + "/" + folder, home).isAllowed()) << folder;
        // A guard built from the home alone knows no list, yet has to refuse the default names.
        EXPECT_FALSE(EngineGuard(home).decide(home + "/" + folder, home).isAllowed()) << folder;
    }
    // A user folder outside the home is refused too, here with its own parent as the second
    // argument in place of the home.
    const std::string music = machine.dir.str() + "/elsewhere/Musique";
    EXPECT_FALSE(guard.decide(music, machine.dir.str() + "/elsewhere").isAllowed());
    // The protection covers the folder and not what lies in it: a single clip can still be
    // removed.
    EXPECT_TRUE(guard.decide(home + "/Vidéos/clip.mp4", home).isAllowed());
}

// Downloads saved to Documents, to the home or to another user folder: the
// folder is the user's, so a program in it has no folder of its own there.
TEST(UserFoldersTest, ADownloadFolderThatIsAlsoAnotherUserFolderIsNoPlaceForApplications)
{
    Home machine;
    const std::string home = machine.home();
    const auto& dir = machine.dir;
    dir.makeDir("home/Documents");
    // Saved is a second way to the same folder, so comparing names alone would not reveal that it
    // is Documents.
    fs::create_directory_symlink(home + "/Documents", dir.path() / "home/Saved");
    // Four ways to name a folder that already has another role: the default Documents, the same
    // with a trailing slash, a link to it, and the Dokumente which the list itself gives as the
    // documents folder. Each time ~/Downloads must remain the only download folder.
    for (const std::string download : { "$HOME/Documents", "$HOME/Documents/", "$HOME/Saved", "$HOME/Dokumente" }) {
        dir.writeFile("home/.config/user-dirs.dirs",
            "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\nXDG_DOWNLOAD_DIR=\"" + download + "\"\n");
        const UserFolders folders = machine.userFolders();
        EXPECT_EQ(folders.downloads, std::vector<std::string> { home + "/Downloads" }) << download;
    }
    // Downloads in the home itself: only ~/Downloads is a download folder.
    dir.writeFile("home/.config/user-dirs.dirs", "XDG_DOWNLOAD_DIR=\"$HOME/\"\n");
    EXPECT_EQ(machine.userFolders().downloads, std::vector<std::string> { home + "/Downloads" });

    // The consequence for a scan: if Documents counted as a download folder, Documents/Thesis
    // would be taken for an unpacked application, as Downloads/Telegram is in a later test, and
    // the chapter would go to the Trash with it.
    dir.writeFile("home/.config/user-dirs.dirs", "XDG_DOWNLOAD_DIR=\"$HOME/Documents\"\n");
    dir.writeFile("home/Documents/Thesis/chapter1.tex", "chapter one");
    test::writeProgram(dir, "home/Documents/Thesis/bin/thesis");
    machine.writeEntry("thesis", "Thesis", home + "/Documents/Thesis/bin/thesis");
    const std::vector<InstalledApp> thesis = machine.named("Thesis");
    ASSERT_EQ(thesis.size(), 1U);
    EXPECT_EQ(thesis.front().url, home + "/Documents/Thesis/bin/thesis");
    EXPECT_EQ(machine.remove(thesis.front()).failed().size(), 0U);
    // The exact contents of the Trash: the program and its menu entry, without the folders bin or
    // Thesis.
    EXPECT_EQ(machine.trashed(), (std::vector<std::string> { "thesis", "thesis.desktop" }));
    EXPECT_TRUE(fs::exists(dir.path() / "home/Documents/Thesis/chapter1.tex"));
}

// However long the file, every folder named in it is read: a long comment
// is passed over, and folders named before the point where reading stops
// keep their protection.
TEST(UserFoldersTest, TheDesktopsListIsReadWhateverItsSize)
{
    test::TempDir dir;
    const std::string home = fs::canonical(dir.makeDir("home")).string();
    const std::string entry = "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n";
    // A single line of 200 KiB, too long for a reader that expects short lines.
    const std::string longComment = "# " + std::string(200 * 1024, 'x') + "\n";
    std::string manyComments;
    // Each line has 37 bytes, so the 20,000 lines come to 740,000 bytes.
    for (int line = 0; line < 20'000; ++line)
        manyComments += "# the desktop's list of user folders\n";
    // The cases put the Dokumente entry behind a long line, behind many lines, at the very end
    // without a line feed, and in front of about 10.7 million bytes: six times 740,000 plus 6 MiB.
    const std::vector<std::pair<std::string, std::string>> files = {
        { "a long comment first", longComment + entry },
        { "a long line between", "XDG_MUSIC_DIR=\"$HOME/Musik\"\n" + longComment + entry },
        { "many short comments first", manyComments + entry },
        { "no line feed at the end", manyComments + entry.substr(0, entry.size() - 1) },
        { "more than is read after it", entry + manyComments + manyComments + manyComments + manyComments
              + manyComments + manyComments + std::string(6 * 1024 * 1024, '#') },
    };
    for (const auto& [what, text] : files) {
        dir.writeFile("home/.config/user-dirs.dirs", text);
        const std::vector<std::string> folders = readUserFolders(home, "").folders;
        // Checked twice, in the list that was read and in the guard built from it, since the
        // protection is what matters in the end.
        EXPECT_NE(std::find(folders.begin(), folders.end(), home + "/Dokumente"), folders.end()) << what;
        EXPECT_FALSE(EngineGuard(home, {}, folders).decide(home + "/Dokumente", home).isAllowed()) << what;
    }
    // The loop looks for Dokumente only. This repeats its second case to show that the entry
    // before the long line survives as well.
    dir.writeFile("home/.config/user-dirs.dirs", "XDG_MUSIC_DIR=\"$HOME/Musik\"\n" + longComment + entry);
    const std::vector<std::string> both = readUserFolders(home, "").folders;
    EXPECT_NE(std::find(both.begin(), both.end(), home + "/Musik"), both.end());
}

// A program built in the user's source tree and linked into ~/.local/bin:
// removing it takes the program, never the source tree, with or without
// version control.
TEST(LinuxHomeInstallTest, AProgramBuiltInASourceTreeIsTheProgramAlone)
{
    Home machine;
    const std::string home = machine.home();
    const auto& dir = machine.dir;
    dir.makeDir("home/.local/bin");
    struct Case {
        std::string program; // home-relative, linked into ~/.local/bin
        std::string name;
        std::string source; // a file of the user's beside it
    };
    // The first two have no build file and lie under src and code. The third lies directly in the
    // home, in a folder named after the program, and is told apart by its build file.
    const std::vector<Case> cases = {
        { "src/mytool/mytool", "MyTool", "src/mytool/main.c" },
        { "code/zapper/zapper", "Zapper", "code/zapper/src/main.rs" },
        // Anywhere, a folder with a build file.
        { "Scanner/bin/scanner", "Scanner", "Scanner/scanner.cpp" },
    };
    // Without this file nothing would mark Scanner as a source tree. It has to be there before the
    // first scan.
    dir.writeFile("home/Scanner/CMakeLists.txt", "project(scanner)");
    for (std::size_t i = 0; i < cases.size(); ++i) {
        dir.writeFile("home/" + cases[i].source, "source");
        test::writeProgram(dir, "home/" + cases[i].program);
        // The link takes the program's file name: "Scanner/bin/scanner" becomes
        // ~/.local/bin/scanner. The menu entry starts the link, so the scan has to follow it to
        // reach the source tree.
        const std::string link = home + "/.local/bin/" + pathtext::lastComponent(cases[i].program);
        fs::create_symlink(home + "/" + cases[i].program, link);
        machine.writeEntry("tool" + std::to_string(i), cases[i].name, link);
    }
    for (const Case& expected : cases) {
        const std::vector<InstalledApp> found = machine.named(expected.name);
        ASSERT_EQ(found.size(), 1U) << expected.name;
        // The path reported is the target of the link, neither the link nor the folder around the
        // program.
        EXPECT_EQ(found.front().url, home + "/" + expected.program) << expected.name;
        EXPECT_EQ(machine.remove(found.front()).failed().size(), 0U) << expected.name;
        EXPECT_TRUE(fs::exists(dir.path() / "home" / expected.source)) << expected.name;
    }
}

TEST(LinuxHomeInstallTest, AFolderIsTheApplicationOnlyWhenItIsPlainlyTheProgramsOwn)
{
    Home machine;
    const std::string home = machine.home();
    const auto& dir = machine.dir;
    struct Case {
        std::string program; // home-relative
        std::string name;
        std::string application; // home-relative: what is offered for removal
    };
    // Where the third column repeats the first, the program alone is offered; in the last four
    // cases it is a folder. A matching name is not enough: Modèles/modèles.sh fits its folder, but
    // that is a user folder. For idea-IC-2023.2/bin/idea.sh the folder above bin is the
    // application.
    const std::vector<Case> cases = {
        // User folders, by their default and their localized names.
        { "Videos/grab.sh", "Video Downloader", "Videos/grab.sh" },
        { "Vidéos/vid-grab.sh", "Vid Grabber", "Vidéos/vid-grab.sh" },
        { "Templates/make.sh", "Make Template", "Templates/make.sh" },
        { "Modèles/modèles.sh", "Modèles", "Modèles/modèles.sh" },
        // Inside the user's documents, or a folder that holds them.
        { "Documents/journal/journal.sh", "Journal", "Documents/journal/journal.sh" },
        { "Data/Docs/letters/letters", "Letters", "Data/Docs/letters/letters" },
        { "Data/data-viewer", "Data Viewer", "Data/data-viewer" },
        // A version-controlled work tree, and a folder inside one.
        { "Projects/notes/notes.sh", "Notes", "Projects/notes/notes.sh" },
        { "Projects/site/site/bin/site", "Site", "Projects/site/site/bin/site" },
        // Letters inside a word are not the word.
        { "Work/network-tool.sh", "Network Tool", "Work/network-tool.sh" },
        // A tool's own folders.
        { ".cargo/bin/tool", "Cargo Tool", ".cargo/bin/tool" },
        { "go/bin/gopls", "Go Language Server", "go/bin/gopls" },
        { ".rustup/toolchains/stable/bin/rust-analyzer", "Rust Analyzer Stable",
            ".rustup/toolchains/stable/bin/rust-analyzer" },
        { ".local/bin/local-tool", "Local Tool", ".local/bin/local-tool" },
        // Plainly a program's own folder: unpacked in the home, in the
        // download folder (localized too), in ~/opt.
        { "opt/Painter/bin/painter", "Painter", "opt/Painter" },
        { "Téléchargements/Game/game.x86_64", "Game", "Téléchargements/Game" },
        { "Downloads/Telegram/Telegram", "Telegram", "Downloads/Telegram" },
        { "idea-IC-2023.2/bin/idea.sh", "IntelliJ IDEA", "idea-IC-2023.2" },
    };
    dir.makeDir("home/Projects/notes/.git");
    // The inner folder Projects/site/site carries the program's name, but the work tree begins one
    // level higher, so the search for version control has to go up past it.
    dir.writeFile("home/Projects/site/.hg/store", "x");
    dir.writeFile("home/Videos/holiday.mp4", "film");
    for (std::size_t i = 0; i < cases.size(); ++i) {
        test::writeProgram(dir, "home/" + cases[i].program);
        // The entry ids are numbered by position, so the first case gets entry0.desktop, a name
        // the end of this test relies on. A new case put in front of it changes that number.
        machine.writeEntry("entry" + std::to_string(i), cases[i].name, home + "/" + cases[i].program);
    }

    // One scan covers all the cases, so each is judged with the others installed beside it.
    const auto apps = machine.discover();
    for (const Case& expected : cases) {
        const auto found = std::find_if(
            apps.begin(), apps.end(), [&expected](const InstalledApp& app) { return app.name == expected.name; });
        ASSERT_NE(found, apps.end()) << expected.name;
        EXPECT_EQ(found->url, home + "/" + expected.application) << expected.name;
    }

    // Removing one moves its program alone; the user's videos stay.
    const std::vector<InstalledApp> grabber = machine.named("Video Downloader");
    ASSERT_EQ(grabber.size(), 1U);
    const EngineCleanReport report = machine.remove(grabber.front());
    EXPECT_EQ(report.failed().size(), 0U);
    // Two names and no more: had the folder been taken for the application, "Videos" would stand
    // here instead of the script.
    EXPECT_EQ(machine.trashed(), (std::vector<std::string> { "entry0.desktop", "grab.sh" }));
    EXPECT_TRUE(fs::exists(dir.path() / "home/Videos/holiday.mp4"));
}

TEST(LinuxHomeInstallTest, AnEntryThatShadowsASystemOrFlatpakEntryIsTheUsersLauncherOnly)
{
    Home machine;
    const std::string home = machine.home();
    const auto& dir = machine.dir;
    // The system's Chrome, and the user's copy of its entry through a wrapper.
    test::writeProgram(dir, "root/opt/google/chrome/chrome");
    test::writeDesktopEntry(
        dir, "root/usr/share/applications/google-chrome.desktop", "Google Chrome", "/opt/google/chrome/chrome %U");
    test::writeProgram(dir, "home/.local/bin/chrome-wrapper", 400);
    // The same id as the system's entry, but another program behind it. The profile and cache
    // written next bear that id and belong to the system's Chrome.
    machine.writeEntry("google-chrome", "Google Chrome", home + "/.local/bin/chrome-wrapper");
    dir.writeFile("home/.config/google-chrome/Default/Bookmarks", "bookmarks");
    dir.writeFile("home/.cache/google-chrome/Default/Cache/data", "cache");
    // A Flatpak, and the user's entry of the same id.
    test::makeFlatpakApp(dir, "home/.local/share/flatpak", "org.example.Notes", "Notes", "3.4");
    dir.writeFile("home/.var/app/org.example.Notes/data/notes.db", "notes");
    test::writeProgram(dir, "home/.local/bin/notes-wrapper", 400);
    machine.writeEntry("org.example.Notes", "Notes", home + "/.local/bin/notes-wrapper");

    // Each name is paired with the files that must survive the removal of the launcher.
    for (const auto& [name, kept] : std::vector<std::pair<std::string, std::vector<std::string>>> {
             { "Google Chrome",
                 { ".config/google-chrome/Default/Bookmarks", ".cache/google-chrome/Default/Cache/data" } },
             { "Notes", { ".var/app/org.example.Notes/data/notes.db" } } }) {
        const std::vector<InstalledApp> both = machine.named(name);
        ASSERT_EQ(both.size(), 2U) << name;
        // The launcher is found by its kind, since both have the same name and their order is not
        // relied on.
        const auto launcher = std::find_if(both.begin(), both.end(),
            [](const InstalledApp& app) { return app.kind == InstalledApp::Kind::homeInstall; });
        ASSERT_NE(launcher, both.end()) << name;
        // Picks the one of the two that is not the launcher, which holds only because the size was
        // asserted to be 2.
        const InstalledApp& other = launcher == both.begin() ? both.back() : both.front();
        // No bundle identifier, although the entry's file name looks like one: the data kept under
        // that id belongs to the other application.
        EXPECT_EQ(launcher->bundleID, std::nullopt) << name;
        EXPECT_NE(launcher->id, other.id) << name;
        const std::string entry = home + "/.local/share/applications/"
            + (name == "Notes" ? "org.example.Notes" : "google-chrome") + ".desktop";
        EXPECT_EQ(launcher->launcherEntry, entry);

        // Its only leftover is the entry itself.
        const auto candidates = machine.leftovers(*launcher);
        // The exact count is the point: neither the settings nor the cache of the same id may be
        // offered.
        ASSERT_EQ(candidates.size(), 1U) << name;
        EXPECT_EQ(candidates.front().url, entry);
        EXPECT_EQ(candidates.front().confidence, Confidence::certain);

        EXPECT_EQ(machine.remove(*launcher).failed().size(), 0U) << name;
        for (const std::string& file : kept)
            EXPECT_TRUE(fs::exists(dir.path() / "home" / file)) << file;
        // The other application is still there, under its own identity.
        const std::vector<InstalledApp> after = machine.named(name);
        // The launcher is gone and the other application remains, so a name that gave two results
        // now gives one.
        ASSERT_EQ(after.size(), 1U) << name;
        EXPECT_EQ(after.front().id, other.id) << name;
    }
    // The Trash is read once after both removals, so it holds a wrapper and an entry from each.
    EXPECT_EQ(machine.trashed(),
        (std::vector<std::string> {
            "chrome-wrapper", "google-chrome.desktop", "notes-wrapper", "org.example.Notes.desktop" }));
}

TEST(LinuxHomeInstallTest, AProgramIsAnExecutableFileOnceLinksAreResolved)
{
    Home machine;
    const std::string home = machine.home();
    const auto& dir = machine.dir;
    dir.writeFile("home/Documents/Thesis/chapter1.tex", "text");
    // This entry starts a folder, which is not a program even though it exists.
    machine.writeEntry("thesis", "Thesis", home + "/Documents/Thesis");
    dir.writeFile("home/Documents/paper.tex", "text");
    // The two steps up cancel .local/bin, so the path comes to Documents/paper.tex, a text file.
    machine.writeEntry("paper", "Paper", home + "/.local/bin/../../Documents/paper.tex");
    // An AppImage link that leads to a folder, and one to a document.
    dir.writeFile("home/Unpacked.AppImage/AppRun", "run");
    dir.makeDir("home/Applications");
    // The link has the ending of an AppImage but leads to a folder; the next one leads to a text
    // file. Judged by the name of the link alone, both would pass.
    fs::create_directory_symlink(home + "/Unpacked.AppImage", dir.path() / "home/Applications/Unpacked.AppImage");
    machine.writeEntry("unpacked", "Unpacked", home + "/Applications/Unpacked.AppImage");
    dir.writeFile("home/Documents/draft.txt", "text");
    fs::create_symlink(home + "/Documents/draft.txt", dir.path() / "home/Applications/Paper.AppImage");
    machine.writeEntry("paper-image", "Paper Image", home + "/Applications/Paper.AppImage");
    // A link to a real program is that program.
    test::writeProgram(dir, "home/opt/Runner/runner");
    dir.makeDir("home/.local/bin");
    // The link lies in ~/.local/bin, but the program it leads to has a folder of its own, and that
    // folder is the application.
    fs::create_symlink(home + "/opt/Runner/runner", dir.path() / "home/.local/bin/runner");
    machine.writeEntry("runner", "Runner", home + "/.local/bin/runner");

    std::vector<std::string> names;
    for (const InstalledApp& app : machine.discover())
        names.push_back(app.name);
    // The whole list is compared, so none of the entries for folders and documents may show up
    // under any name.
    EXPECT_EQ(names, std::vector<std::string> { "Runner" });
    EXPECT_EQ(machine.named("Runner").front().url, home + "/opt/Runner");
}

} // namespace
} // namespace vexo
