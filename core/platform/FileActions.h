#pragma once

#include <functional>
#include <string>
#include <vector>

namespace vexo::FileActions {

// Starts a program, looked up on PATH, with an argument vector (never through a
// shell). True when it exited with status 0, or is still running after a
// short wait (a file manager that stays open).
using Launcher = std::function<bool(const std::vector<std::string>& arguments)>;

// Shows the path selected in the desktop's file manager. "~" and "~user" at
// the start are expanded. Nothing is reported when no file manager answers.
void reveal(const std::string& path);
void reveal(const std::string& path, const std::string& home, const Launcher& launcher);

// Opens a settings page given as a URL. Returns whether anything was asked to
// open it: false for a text that is not a URL, and false for the System
// Settings pages, which have no handler on this system.
bool openSystemSettings(const std::string& url);
bool openSystemSettings(const std::string& url, const Launcher& launcher);

// A leading "~" becomes home, a leading "~name" that user's home folder (left
// as it stands for an unknown user).
std::string expandingTilde(const std::string& path, const std::string& home);

// The commands reveal tries, in order, for an absolute path: the freedesktop
// FileManager1.ShowItems call through dbus-send, then through gdbus, then
// opening the containing folder with xdg-open.
std::vector<std::vector<std::string>> revealCommands(const std::string& absolutePath);

// The launcher the plain overloads use: posix_spawnp with standard input and
// output on /dev/null.
bool launch(const std::vector<std::string>& arguments);

} // namespace vexo::FileActions
