/*
 * Pins down how launchers and program files on Linux are interpreted: key-file text, the command
 * line inside it, Flatpak IDs, AppImage file names, the folder that belongs to a program in the
 * home, and the search for an executable. Several tests run a table of inputs against expected
 * results and stream the input into the failure message, so a failing row names itself. Refused
 * input shows up as an empty optional or as false. The parsing and naming tests work on strings
 * alone, while the file reading and search tests build real files in a temporary folder of their
 * own.
 */
#include "core/engine/apps/DesktopEntry.h"
#include "core/engine/apps/LinuxApplications.h"
#include "core/platform/ExecutableSearch.h"

#include "support/LinuxAppFixtures.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace vexo {
namespace {

using Arguments = std::optional<std::vector<std::string>>;

TEST(DesktopEntryTest, ReadsTheEntryGroupWithItsEscapesAndLocalisedKeys)
{
    // Spaces around the equals sign are dropped, and the first of two identical keys wins. The
    // action group after the entry repeats Name and adds an Icon, so keys leaking from one group
    // into another would be noticed.
    const auto entry = parseDesktopEntry("# made by hand\n"
                                         "[Desktop Entry]\n"
                                         "Type = Application\n"
                                         "Name=Painter\n"
                                         "Name[de]=Maler\n"
                                         "Name[de_AT]=Maler in Wien\n"
                                         "Name[sr@latin]=Slikar\n"
                                         "Name=Second value is ignored\n"
                                         "Comment=Line\\nbreak and\\sspace and \\\\ and \\q\n"
                                         "Hidden=false\n"
                                         "NoDisplay=true\n"
                                         "\n"
                                         "[Desktop Action New]\n"
                                         "Name=Action\n"
                                         "Icon=only-in-the-action\n");
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->string("Type"), "Application");
    EXPECT_EQ(entry->string("Name"), "Painter");
    EXPECT_EQ(entry->string("Comment"), "Line\nbreak and space and \\ and \\q");
    EXPECT_EQ(entry->string("Icon"), std::nullopt);
    EXPECT_FALSE(entry->boolean("Hidden"));
    EXPECT_TRUE(entry->boolean("NoDisplay"));
    // An absent key reads as false, the same as an explicit Hidden=false, so a caller cannot tell
    // the two apart here.
    EXPECT_FALSE(entry->boolean("Missing"));

    // The encoding is ignored and the most exact key wins, with the plain key as the last resort.
    // de_DE.UTF-8 finds no Name[de_DE] and falls back to Name[de]; sr_RS@latin drops the country
    // but keeps the modifier and so reaches Name[sr@latin].
    const std::vector<std::pair<std::string, std::string>> locales = {
        { "de_AT.UTF-8", "Maler in Wien" },
        { "de_DE.UTF-8", "Maler" },
        { "de", "Maler" },
        { "sr_RS@latin", "Slikar" },
        { "fr_FR.UTF-8", "Painter" },
        { "C.UTF-8", "Painter" },
        { "", "Painter" },
    };
    for (const auto& [locale, name] : locales)
        EXPECT_EQ(entry->localeString("Name", locale), name) << locale;
}

TEST(DesktopEntryTest, WhatIsNotADesktopEntryGivesNone)
{
    EXPECT_FALSE(parseDesktopEntry(""));
    EXPECT_FALSE(parseDesktopEntry("Name=No group\n"));
    // The wanted group is present here but not first, which is enough to refuse the text.
    // parseKeyFileGroup below has no such rule.
    EXPECT_FALSE(parseDesktopEntry("[Other]\nName=x\n[Desktop Entry]\nName=y\n"));
    // The byte 0xff cannot occur in UTF-8, and one bad byte refuses the whole text, not just its
    // line.
    EXPECT_FALSE(parseDesktopEntry("[Desktop Entry]\nName=bad \xff byte\n"));
    // Another tool's key file: its group is found wherever it stands.
    const auto metadata = parseKeyFileGroup("[Runtime]\nname=x\n[Application]\nname=org.example.App\n", "Application");
    ASSERT_TRUE(metadata);
    EXPECT_EQ(metadata->string("name"), "org.example.App");
    EXPECT_FALSE(parseKeyFileGroup("[Runtime]\nname=x\n", "Application"));
}

TEST(DesktopEntryTest, ExecQuotingAndFieldCodesAreUndone)
{
    // A field code is removed from its argument, and an argument that was nothing but a code
    // disappears: --file=%f leaves "--file=", while %i leaves nothing. An explicit "" stays as an
    // empty argument, and %% gives one percent sign. An unknown code, a lone percent at the end,
    // an open quote, text glued to a closing quote or a blank line refuses the whole command.
    const std::vector<std::pair<std::string, Arguments>> cases = {
        { "foo %U", Arguments({ "foo" }) },
        { "/opt/foo/bin/foo --new-window %f", Arguments({ "/opt/foo/bin/foo", "--new-window" }) },
        { "\"/home/a b/My App/run\" %F", Arguments({ "/home/a b/My App/run" }) },
        { "\"/x/say \\\"hi\\\" \\$HOME \\`id\\` \\\\\" arg", Arguments({ "/x/say \"hi\" $HOME `id` \\", "arg" }) },
        { "tool --size=100%% --file=%f", Arguments({ "tool", "--size=100%", "--file=" }) },
        { "tool %i %c %k %d %D %n %N %v %m", Arguments({ "tool" }) },
        { "tool \"\"", Arguments({ "tool", "" }) },
        { "tool %z", std::nullopt },
        { "tool 100%", std::nullopt },
        { "\"/unterminated", std::nullopt },
        { "\"/quoted\"tail", std::nullopt },
        { "   ", std::nullopt },
    };
    for (const auto& [exec, expected] : cases)
        EXPECT_EQ(execArguments(exec), expected) << exec;

    // A leading env is looked through to the program it starts: its assignments and options are
    // skipped, and -u also takes the following word, DISPLAY, as its value.
    EXPECT_EQ(execProgram("env WINEPREFIX=/home/a/.wine LANG=C wine start.exe"), "wine");
    EXPECT_EQ(execProgram("/usr/bin/env -u DISPLAY /home/a/bin/tool %U"), "/home/a/bin/tool");
    EXPECT_EQ(execProgram("env --chdir=/tmp -i tool"), "tool");
    // With -S the command is packed into one string, which is not taken apart, so there is no
    // answer. The same goes for env alone and for an assignment without env.
    EXPECT_EQ(execProgram("env -S \"tool -x\""), std::nullopt);
    EXPECT_EQ(execProgram("env"), std::nullopt);
    EXPECT_EQ(execProgram("A=B"), std::nullopt);
}

TEST(DesktopEntryTest, ALargeFileOrAPipeIsNotRead)
{
    test::TempDir dir;
    const auto small = dir.writeFile("small.desktop", "[Desktop Entry]\nName=Small\n");
    EXPECT_TRUE(readDesktopEntry(small.string()));
    // The comment's value alone has the maximum length, so with the header and keys the file is
    // surely above it. It is otherwise well formed, which leaves size as the reason for the
    // refusal.
    const auto large = dir.writeFile(
        "large.desktop", "[Desktop Entry]\nName=Large\nComment=" + std::string(maximumDesktopEntryBytes, 'x') + "\n");
    EXPECT_FALSE(readDesktopEntry(large.string()));
    EXPECT_FALSE(readDesktopEntry((dir.path() / "missing.desktop").string()));
    EXPECT_FALSE(readDesktopEntry(dir.str()));
}

TEST(LinuxApplicationsTest, FlatpakIdsAreReverseDnsNamesOnly)
{
    for (const char* id : { "org.example.App", "org.example.App.Devel", "io.github.some_one.Tool", "org.example.my-app",
             "_7zip.org.Archiver" })
        EXPECT_TRUE(EngineUninstaller::linuxapps::isValidFlatpakID(id)) << id;
    // 12 characters plus 250 make 262. The ID is well formed otherwise, so only its length can
    // refuse it.
    const std::string tooLong = "org.example." + std::string(250, 'a');
    // Among the broken rules are too few or empty elements, an element starting with a digit, and
    // a dash before the last element; org.example.my-app above shows that a dash in the last one
    // is fine. IDs starting with a dash or holding a space could be read as options on a command
    // line.
    for (const std::string& id :
        { std::string(""), std::string("org.example"), std::string("org..App"), std::string(".org.example.App"),
            std::string("org.example.App."), std::string("org.7zip.App"), std::string("org.my-example.App"),
            std::string("--system"), std::string("-org.example.App"), std::string("org.example.App --user"),
            std::string("org.example/../App"), std::string("org.example.Äpp"), tooLong })
        EXPECT_FALSE(EngineUninstaller::linuxapps::isValidFlatpakID(id)) << id;
}

TEST(LinuxApplicationsTest, AnAppImageFileNameGivesItsNameAndVersion)
{
    using Parts = EngineUninstaller::linuxapps::FileNameParts;
    // The architecture is cut off and a leading v is dropped from the version. Digits alone do not
    // make a version: 3D-Viewer keeps its 3D, and the dotted "still.basic" remains part of the
    // name.
    const std::vector<std::pair<std::string, Parts>> cases = {
        { "Foo-2.1.0-x86_64.AppImage", { "Foo", "2.1.0" } },
        { "Krita-5.2.2-x86_64.appimage", { "Krita", "5.2.2" } },
        { "balenaEtcher-1.18.11-x64.AppImage", { "balenaEtcher", "1.18.11" } },
        { "Obsidian_v1.4.16.AppImage", { "Obsidian", "1.4.16" } },
        { "Some Tool 3.AppImage", { "Some Tool", "3" } },
        { "nvim.appimage", { "nvim", std::nullopt } },
        { "LibreOffice-still.basic-x86_64.AppImage", { "LibreOffice-still.basic", std::nullopt } },
        { "3D-Viewer-aarch64.AppImage", { "3D-Viewer", std::nullopt } },
    };
    for (const auto& [file, expected] : cases) {
        const Parts parts = EngineUninstaller::linuxapps::appImageNameParts(file);
        EXPECT_EQ(parts.name, expected.name) << file;
        EXPECT_EQ(parts.version, expected.version) << file;
    }
}

TEST(LinuxApplicationsTest, AHomeProgramsApplicationIsItsOwnFolderNeverASharedOne)
{
    const std::string home = "/home/ann";
    const auto location = [&home](const std::string& program, const std::vector<std::string>& names) {
        return EngineUninstaller::linuxapps::homeApplicationLocation(program, home, names, defaultUserFolders(home));
    };
    EXPECT_EQ(location(home + "/opt/Painter/bin/painter", { "painter", "Painter" }), home + "/opt/Painter");
    // The folder equals none of the names but is clearly related to idea. The bin folder in
    // between is passed over, so the answer is the folder above it.
    EXPECT_EQ(location(home + "/idea-IC-2023.2/bin/idea.sh", { "idea.sh", "IntelliJ IDEA", "jetbrains-idea-ce" }),
        home + "/idea-IC-2023.2");
    // Downloads itself is shared, but a matching folder inside it belongs to the application.
    EXPECT_EQ(location(home + "/Downloads/Telegram/Telegram", { "Telegram" }), home + "/Downloads/Telegram");
    // Programs directly in the home, in shared folders, or in a folder whose
    // name has nothing to do with them are single-file applications.
    for (const std::string& program : { home + "/tool", home + "/.local/bin/tool", home + "/bin/tool",
             home + "/opt/tool", home + "/Downloads/tool", home + "/Applications/tool", home + "/.local/share/bin/tool",
             home + "/apps/tool", home + "/scripts/tool", home + "/Desktop/tool" })
        EXPECT_EQ(location(program, { "tool", "Tool" }), program) << program;
    // A program outside the home has no home location, and neither does the home folder itself.
    EXPECT_EQ(location("/opt/tool/bin/tool", { "tool" }), std::nullopt);
    EXPECT_EQ(location(home, { "ann" }), std::nullopt);
}

TEST(ExecutableSearchTest, FindsTheFirstRunnableFileInAbsoluteFoldersOnly)
{
    test::TempDir dir;
    const std::string first = test::makeFakeFlatpak(dir, "first");
    test::makeFakeFlatpak(dir, "second");
    dir.writeFile("plain/flatpak", "not runnable");
    dir.makeDir("folder/flatpak");
    // Before the right folder come a relative one, a file that is not runnable, a folder named
    // flatpak and an empty element between two colons. The search has to pass over each of them
    // without giving up, then stop at first and not go on to second.
    const std::string path
        = "relative:" + dir.str() + "/plain:" + dir.str() + "/folder::" + dir.str() + "/first:" + dir.str() + "/second";
    EXPECT_EQ(findExecutable("flatpak", path), first);
    EXPECT_EQ(findExecutable("flatpak", "/nowhere:relative"), std::nullopt);
    // The file first/flatpak does exist under this folder, but a name containing a slash is not
    // searched for.
    EXPECT_EQ(findExecutable("first/flatpak", dir.str()), std::nullopt);
    EXPECT_EQ(findExecutable("", dir.str()), std::nullopt);
}

} // namespace
} // namespace vexo
