#pragma once

#include "qtsupport/ModelFixture.h"

#include <map>
#include <string>
#include <vector>

namespace vexo::test {

// Plants the Linux desktop of makeLinuxDesktop() (an AppImage, a user
// Flatpak, a tarball application, a system package, each with its data) in
// the fixture's machine, and gives it an engine that runs a stand-in flatpak
// program recording its calls. Call it before the fixture's model is made.
void plantLinuxDesktop(ModelFixture& fixture);
// The home of a Linux user as the screens show it, for pictures people look
// at: user and system Flatpaks (Maps, Weather), an AppImage (Atlas) with its
// menu entry, a package of the system (Text Editor), caches in ~/.cache and
// the Flatpaks' own cache folders, settings in ~/.config, data in
// ~/.local/share and the user's own documents. Calls plantLinuxDesktop's
// engine setup too; call it before the fixture's model is made.
void plantLinuxHome(ModelFixture& fixture);
// The stand-in's calls, each its argument list.
std::vector<std::vector<std::string>> flatpakCalls(const ModelFixture& fixture);
// Makes the stand-in fail with this error output.
void makeFlatpakFail(const ModelFixture& fixture, const std::string& errorOutput);
// Makes the stand-in exit 0 without uninstalling anything.
void makeFlatpakKeepEverything(const ModelFixture& fixture);
// Every file and link of the fixture's home, by path relative to it, with
// its contents (a link: "-> " and its target). The Trash and the program's
// own files (history, logs) are left out.
std::map<std::string, std::string> homeFiles(const ModelFixture& fixture);

// A model over that desktop.
struct LinuxDesktopFixture {
    LinuxDesktopFixture() { plantLinuxDesktop(fixture); }

    AppModel& model() { return fixture.model(); }
    std::vector<std::vector<std::string>> flatpakCalls() const { return test::flatpakCalls(fixture); }
    void makeFlatpakFail(const std::string& errorOutput) const { test::makeFlatpakFail(fixture, errorOutput); }
    std::map<std::string, std::string> homeFiles() const { return test::homeFiles(fixture); }

    ModelFixture fixture;
};

} // namespace vexo::test
