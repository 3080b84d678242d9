/*
 * Builds installed applications as plain files in a temporary folder, so tests can work on them
 * without a real desktop or a real flatpak. The writers stack: makeLinuxDesktop uses writeProgram,
 * writeDesktopEntry and makeFlatpakApp, which end in the TempDir's writeFile with paths relative
 * to it. makeFakeFlatpak and fakeFlatpakCalls are a pair that share one file, calls.txt: the
 * script appends to it and the reader parses it back, so both need the same relative folder and
 * the same "--" separator.
 */
#include "support/LinuxAppFixtures.h"

#include <fstream>
#include <sstream>

namespace vexo::test {

namespace fs = std::filesystem;

std::filesystem::path writeProgram(const TempDir& dir, const std::string& relative, std::size_t size)
{
    const fs::path path = dir.writeFile(relative, std::string(size, 'p'));
    fs::permissions(path, fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
    return path;
}

std::filesystem::path writeDesktopEntry(const TempDir& dir, const std::string& relative, const std::string& name,
    const std::string& exec, const std::string& more)
{
    // A line break is added to `more` just where it lacks one: "Icon=foo" gets it, "Icon=foo\n"
    // and an empty text do not. The action group after it has a Name and an Exec of its own, so a
    // reader that ignores group headers could pick up "Other" and "other".
    return dir.writeFile(relative,
        "[Desktop Entry]\nType=Application\nName=" + name + "\nExec=" + exec + "\n" + more
            + (more.empty() || more.ends_with('\n') ? "" : "\n") + "\n[Desktop Action New]\nName=Other\nExec=other\n");
}

std::filesystem::path makeFlatpakApp(const TempDir& dir, const std::string& installation, const std::string& id,
    const std::string& name, const std::string& version, std::size_t size)
{
    const std::string app = installation + "/app/" + id;
    const std::string deployment = app + "/x86_64/stable/0a1b2c3d";
    dir.writeFile(deployment + "/metadata",
        "[Application]\nname=" + id + "\nruntime=org.example.Platform/x86_64/1\ncommand=notes\n");
    dir.writeFile(deployment + "/files/bin/notes", std::string(size, 'f'));
    // Two releases, the asked-for version first and 0.9 with an older date below it, so a reader
    // has to choose the right one.
    dir.writeFile(deployment + "/files/share/metainfo/" + id + ".metainfo.xml",
        "<?xml version=\"1.0\"?>\n<component type=\"desktop-application\">\n  <id>" + id
            + "</id>\n  <releases>\n    <release version=\"" + version
            + "\" date=\"2026-01-02\"/>\n    <release version=\"0.9\" date=\"2025-01-02\"/>\n  </releases>\n"
              "</component>\n");
    writeDesktopEntry(dir, deployment + "/export/share/applications/" + id + ".desktop", name,
        "/usr/bin/flatpak run --branch=stable --arch=x86_64 --command=notes " + id, "Icon=" + id);
    dir.writeFile(deployment + "/export/share/icons/hicolor/128x128/apps/" + id + ".png", "png");
    // Both targets are relative and resolve from the folder of the link: active leads to
    // x86_64/stable/0a1b2c3d, current to x86_64/stable. They come last because creating a link
    // does not create its parent folders. A second call with the same installation and id cannot
    // succeed, as the links already exist.
    fs::create_symlink("0a1b2c3d", dir.path() / (app + "/x86_64/stable/active"));
    fs::create_symlink("x86_64/stable", dir.path() / (app + "/current"));
    return dir.path() / app;
}

std::string makeFakeFlatpak(const TempDir& dir, const std::string& relative)
{
    const fs::path folder = dir.makeDir(relative);
    // Appended rather than added to a literal: GCC 12's -Wstringop-overflow
    // misreads `"'" + temporary` in optimised builds.
    const auto singleQuoted = [](const std::string& text) {
        std::string result = "'";
        result += text;
        result += '\'';
        return result;
    };
    const std::string quoted = singleQuoted(folder.string());
    const std::string root = singleQuoted(dir.str());
    // The script records the call before anything else, so calls that hang or fail are in
    // calls.txt too. The check for fails comes before the removal, so a failing uninstall removes
    // nothing. The removal reads its arguments by position: with --user third and
    // org.example.Notes fourth, it deletes home/.local/share/flatpak/app/org.example.Notes, the
    // folder makeFlatpakApp fills for that installation.
    const fs::path program = dir.writeFile(relative + "/flatpak",
        "#!/bin/sh\n"
        "for argument in \"$@\"; do printf '%s\\n' \"$argument\" >> "
            + quoted
            + "/calls.txt; done\n"
              "echo -- >> "
            + quoted
            + "/calls.txt\n"
              "if [ -e "
            + quoted
            + "/hangs ]; then sleep 60; fi\n"
              "if [ -e "
            + quoted + "/fails ]; then cat " + quoted
            + "/fails >&2; exit 1; fi\n"
              // Like the real tool, a successful uninstall takes the deployment away.
              "if [ \"$1\" = uninstall ] && [ ! -e "
            + quoted
            + "/keeps ]; then\n"
              "  case \"$3\" in --user) installation="
            + root + "/home/.local/share/flatpak ;; *) installation=" + root
            + "/root/var/lib/flatpak ;; esac\n"
              "  rm -rf \"$installation/app/$4\"\n"
              "fi\n"
              "exit 0\n");
    fs::permissions(program,
        fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read
            | fs::perms::others_exec);
    return program.string();
}

std::vector<std::vector<std::string>> fakeFlatpakCalls(const TempDir& dir, const std::string& relative)
{
    std::vector<std::vector<std::string>> calls;
    std::ifstream file(dir.path() / relative / "calls.txt");
    std::vector<std::string> current;
    for (std::string line; std::getline(file, line);) {
        if (line == "--") {
            calls.push_back(std::move(current));
            current.clear();
        } else {
            current.push_back(line);
        }
    }
    // Arguments after the last "--" are dropped, so a call still being written is not reported;
    // with no calls.txt the loop never runs and the list is empty.
    return calls;
}

void makeLinuxDesktop(const TempDir& dir)
{
    const std::string home = dir.str() + "/home";
    // An AppImage with the menu entry an integration tool wrote for it.
    writeProgram(dir, "home/Applications/Foo-2.1.0-x86_64.AppImage", 60000);
    writeDesktopEntry(dir, "home/.local/share/applications/com.example.Foo.desktop", "Foo",
        "\"" + home + "/Applications/Foo-2.1.0-x86_64.AppImage\" %U", "Icon=com.example.Foo\nX-AppImage-Version=2.1.0");
    dir.writeFile("home/.config/com.example.Foo/settings.ini", "theme=dark\n");
    dir.writeFile("home/.local/share/icons/hicolor/256x256/apps/com.example.Foo.png", "png");
    dir.writeFile("home/.cache/Foo/cache.bin", std::string(3000, 'c'));

    // A Flatpak application of the user's installation.
    makeFlatpakApp(dir, "home/.local/share/flatpak", "org.example.Notes", "Notes", "3.4", 100000);
    dir.writeFile("home/.var/app/org.example.Notes/data/notes.db", std::string(2000, 'n'));

    // A tarball unpacked into ~/opt, started by its menu entry.
    writeProgram(dir, "home/opt/Painter/bin/painter", 8000);
    dir.writeFile("home/opt/Painter/lib/libpaint.so", std::string(5000, 'l'));
    writeDesktopEntry(dir, "home/.local/share/applications/painter.desktop", "Painter",
        home + "/opt/Painter/bin/painter %F", "Icon=" + home + "/opt/Painter/painter.png");
    dir.writeFile("home/.config/painter/painter.conf", "size=2\n");
    dir.writeFile("home/.local/state/painter/recent", "a\n");

    // What belongs to no one of them.
    dir.writeFile("home/.config/FooBar/config", "mine\n");
    dir.writeFile("home/.cache/FooBar/data", "mine\n");
    dir.writeFile("home/Documents/notes.txt", "keep\n");
    dir.writeFile("home/.local/share/recently-used.xbel", "<xbel/>\n");

    // A package of the system.
    writeProgram(dir, "root/usr/bin/editor", 3000);
    // Exec is a bare program name here, unlike the absolute paths above, so finding the file means
    // a search in the program folders, with root/usr/bin as the one that holds it.
    writeDesktopEntry(dir, "root/usr/share/applications/org.example.Editor.desktop", "Editor", "editor %F");
}

} // namespace vexo::test
