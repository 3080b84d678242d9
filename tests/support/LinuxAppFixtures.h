#pragma once

#include "support/TempDir.h"

#include <filesystem>
#include <string>
#include <vector>

// Applications as a Linux desktop installs them, built inside a TempDir: the
// user's folders under "home/", the system's under "root/".
namespace vexo::test {

// A file of `size` bytes at `relative`, made executable.
std::filesystem::path writeProgram(const TempDir& dir, const std::string& relative, std::size_t size = 4000);

// A desktop entry of an application at `relative`; `more` is added to its
// [Desktop Entry] group as written ("Icon=foo\nTryExec=...").
std::filesystem::path writeDesktopEntry(const TempDir& dir, const std::string& relative, const std::string& name,
    const std::string& exec, const std::string& more = {});

// A Flatpak application as flatpak deploys it under the installation folder
// `installation` (relative): app/<id>/current -> x86_64/stable, whose active
// link names a deployment with its metadata, exported desktop entry and
// icon, an AppStream file with `version`, and `size` bytes of files.
std::filesystem::path makeFlatpakApp(const TempDir& dir, const std::string& installation, const std::string& id,
    const std::string& name, const std::string& version, std::size_t size = 6000);

// A stand-in for the flatpak program in the folder `relative`: it appends
// its arguments, one per line and then "--", to calls.txt beside it. When a
// file "fails" lies beside it, it writes that file's text to its error
// output and exits with status 1; when "hangs" lies there, it sleeps for a
// minute first. Otherwise an uninstall removes the application's folder from
// the user's (home/.local/share/flatpak) or the system's
// (root/var/lib/flatpak) installation and exits 0, unless a file "keeps"
// lies beside it: then it exits 0 and removes nothing. Returns the
// program's path.
std::string makeFakeFlatpak(const TempDir& dir, const std::string& relative);

// The calls the stand-in recorded, each its argument list.
std::vector<std::vector<std::string>> fakeFlatpakCalls(const TempDir& dir, const std::string& relative);

// What the desktop holds: an AppImage in ~/Applications with its
// menu entry, a user Flatpak (org.example.Notes), a tarball application in
// ~/opt/Painter started by a menu entry, each with data in the XDG places
// of the home; an unrelated look-alike's data (FooBar) and the user's own
// files beside them; a package of the system in root/usr/share/applications.
void makeLinuxDesktop(const TempDir& dir);

} // namespace vexo::test
