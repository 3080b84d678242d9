#include "LinuxDesktopFixture.h"

#include "support/LinuxAppFixtures.h"
#include "support/LinuxHomeFixtures.h"

namespace vexo::test {

namespace {

const char* const toolsFolder = "tools";

} // namespace

void plantLinuxDesktop(ModelFixture& fixture)
{
    makeLinuxDesktop(fixture.tempDir());
    EngineUninstaller::Options options;
    options.flatpakTool = makeFakeFlatpak(fixture.tempDir(), toolsFolder);
    options.terminationGrace = std::chrono::seconds(1);
    fixture.engine = std::make_shared<RecordingEngineService>(fixture.root().toStdString(), options);
}

void plantLinuxHome(ModelFixture& fixture)
{
    const TempDir& dir = fixture.tempDir();
    const std::string home = fixture.home().toStdString();

    makeFlatpakApp(dir, "home/.local/share/flatpak", "org.gnome.Maps", "Maps", "47.2", 180'000);
    dir.writeFile("home/.var/app/org.gnome.Maps/cache/tiles/12/2048/1360.png", std::string(64'000, 't'));
    dir.writeFile("home/.var/app/org.gnome.Maps/data/maps-places.json", std::string(3'000, 'p'));
    dir.writeFile("home/.var/app/org.gnome.Maps/config/glib-2.0/settings/keyfile", "[org/gnome/Maps]\n");
    makeFlatpakApp(dir, "root/var/lib/flatpak", "org.gnome.Weather", "Weather", "47.0", 90'000);

    writeProgram(dir, "home/Applications/Atlas-2.4.1-x86_64.AppImage", 240'000);
    writeDesktopEntry(dir, "home/.local/share/applications/com.example.Atlas.desktop", "Atlas",
        "\"" + home + "/Applications/Atlas-2.4.1-x86_64.AppImage\" %U",
        "Icon=com.example.Atlas\nX-AppImage-Version=2.4.1");
    dir.writeFile("home/.config/Atlas/settings.json", std::string(900, 's'));
    dir.writeFile("home/.cache/Atlas/GPUCache/data_1", std::string(36'000, 'g'));
    dir.writeFile("home/.local/share/Atlas/projects.db", std::string(20'000, 'd'));

    writeProgram(dir, "root/usr/bin/gnome-text-editor", 30'000);
    writeDesktopEntry(
        dir, "root/usr/share/applications/org.gnome.TextEditor.desktop", "Text Editor", "gnome-text-editor %U");

    dir.writeFile("home/.cache/thumbnails/normal/3f2a9c1e.png", std::string(14'000, 'n'));
    dir.writeFile("home/.cache/thumbnails/large/3f2a9c1e.png", std::string(26'000, 'l'));
    dir.writeFile("home/.cache/mozilla/firefox/k2x9v1.default-release/cache2/entries/4A1F", std::string(48'000, 'f'));
    dir.writeFile("home/.cache/pip/http-v2/a/b/c/9e1d", std::string(22'000, 'p'));
    dir.writeFile("home/.cache/fontconfig/7f6e-le64.cache-9", std::string(8'000, 'c'));
    dir.writeFile("home/.config/mozilla/firefox/profiles.ini", "[Profile0]\nPath=k2x9v1.default-release\n");
    dir.writeFile("home/.local/share/recently-used.xbel", "<xbel/>\n");
    dir.writeFile("home/.local/share/Trash/files/old-notes.txt", std::string(5'000, 'o'));
    dir.writeFile("home/.local/share/Trash/info/old-notes.txt.trashinfo",
        "[Trash Info]\nPath=" + home + "/Documents/old-notes.txt\nDeletionDate=2026-12-01T10:00:00\n");
    dir.writeFile("home/Documents/Budget 2027.ods", std::string(60'000, 'b'));
    dir.writeFile("home/Pictures/Holiday/beach.jpg", std::string(120'000, 'j'));
    dir.writeFile("home/Downloads/debian-12-netinst.iso", std::string(200'000, 'i'));

    EngineUninstaller::Options options;
    options.flatpakTool = makeFakeFlatpak(dir, toolsFolder);
    options.terminationGrace = std::chrono::seconds(1);
    fixture.engine = std::make_shared<RecordingEngineService>(fixture.root().toStdString(), options);
}

std::vector<std::vector<std::string>> flatpakCalls(const ModelFixture& fixture)
{
    return fakeFlatpakCalls(fixture.tempDir(), toolsFolder);
}

void makeFlatpakFail(const ModelFixture& fixture, const std::string& errorOutput)
{
    fixture.tempDir().writeFile(std::string(toolsFolder) + "/fails", errorOutput);
}

void makeFlatpakKeepEverything(const ModelFixture& fixture)
{
    fixture.tempDir().writeFile(std::string(toolsFolder) + "/keeps");
}

std::map<std::string, std::string> homeFiles(const ModelFixture& fixture)
{
    return contentsOutside(fixture.home().toStdString(),
        { ".local/share/Trash", ".local/share/VexoCleaner", ".local/state/VexoCleaner", ".config/VexoCleaner" });
}

} // namespace vexo::test
