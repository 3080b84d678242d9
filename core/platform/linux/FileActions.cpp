/*
 * Shows a file in the desktop's file manager and opens settings URLs by starting external tools.
 * reveal turns the path into an absolute one, builds a list of commands and runs them in order
 * until one succeeds. openSystemSettings validates its URL and then runs a single command. Both
 * take a Launcher, with launch as the default, and rely on its result: true means the program
 * ended with status 0 or was still running after launchWait.
 */
#include "core/platform/FileActions.h"
#include "core/platform/UserHome.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <spawn.h>
#include <string_view>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace vexo::FileActions {

namespace {

constexpr const char* fileManagerService = "org.freedesktop.FileManager1";
constexpr const char* fileManagerObject = "/org/freedesktop/FileManager1";
constexpr const char* showItemsMethod = "org.freedesktop.FileManager1.ShowItems";

// The System Settings pages exist only on the system the settings URLs were
// written for; nothing here can open them.
constexpr std::string_view systemSettingsScheme = "x-apple.systempreferences";

// How long a started program may run before it counts as started and is left
// to finish on its own.
constexpr auto launchWait = std::chrono::seconds(8);

// A file URI; every byte but the unreserved characters and "/" is escaped, so
// no character of the path can be read as syntax by the tools (a "," would
// split a dbus-send array, a "'" would end a gdbus string).
std::string fileURI(const std::string& absolutePath)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string uri = "file://";
    // Unsigned, so that a byte of 0x80 or more gives a valid index into hex. A "," is 0x2C and
    // becomes "%2C".
    for (const unsigned char c : absolutePath) {
        const bool isPlain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'
            || c == '.' || c == '_' || c == '~' || c == '/';
        if (isPlain) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 0x0F];
        }
    }
    return uri;
}

std::string containingFolder(std::string path)
{
    // Without this, the folder of "/a/b/" would come out as "/a/b" instead of "/a". The size test
    // keeps "/" itself.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos || slash == 0)
        return "/";
    return path.substr(0, slash);
}

std::string absolute(const std::string& path)
{
    if (path.starts_with('/'))
        return path;
    std::string folder = "/";
    // With a null buffer getcwd allocates the result, which has to be freed. If it fails, the path
    // is taken relative to "/".
    if (char* cwd = ::getcwd(nullptr, 0)) {
        folder = cwd;
        std::free(cwd);
    }
    return (folder.ends_with('/') ? folder : folder + "/") + path;
}

// RFC 3986 scheme followed by ":" and only characters a URL may hold.
bool isValidURL(const std::string& text, std::string& scheme)
{
    const auto colon = text.find(':');
    if (colon == std::string::npos || colon == 0)
        return false;
    // The scheme has to start with a letter, so an accepted URL cannot begin with "-" and be read
    // as an option.
    for (std::size_t i = 0; i < colon; ++i) {
        const char c = text[i];
        const bool isLetter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        const bool isOther = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
        if (!isLetter && !(i > 0 && isOther))
            return false;
    }
    for (const unsigned char c : text) {
        if (c <= 0x20 || c >= 0x7F || c == '"' || c == '<' || c == '>' || c == '\\' || c == '^' || c == '`' || c == '{'
            || c == '|' || c == '}')
            return false;
    }
    // Lower-cased because schemes ignore case; callers can compare the result directly.
    scheme.clear();
    for (std::size_t i = 0; i < colon; ++i)
        scheme += static_cast<char>(text[i] >= 'A' && text[i] <= 'Z' ? text[i] - 'A' + 'a' : text[i]);
    return true;
}

} // namespace

std::string expandingTilde(const std::string& path, const std::string& home)
{
    if (!path.starts_with('~'))
        return path;
    const auto slash = path.find('/');
    // For "~ann/x" the slash is at 4, so the name is the 3 characters "ann" and the rest is "/x".
    // A lone "~" has an empty name and gives home.
    const std::string name = path.substr(1, slash == std::string::npos ? std::string::npos : slash - 1);
    const std::string rest = slash == std::string::npos ? std::string() : path.substr(slash);
    if (name.empty())
        return home + rest;
    const auto userHome = namedUserHome(name);
    // An unknown user leaves the path as it was given.
    return userHome ? *userHome + rest : path;
}

// In order of preference: the first two ask the file manager service to select the item, and the
// last only opens the folder around it. Their timeouts of 5 seconds are shorter than launchWait,
// so a service that does not answer is a failure and the next command gets its turn, not a program
// taken as started.
std::vector<std::vector<std::string>> revealCommands(const std::string& absolutePath)
{
    const std::string uri = fileURI(absolutePath);
    return {
        { "dbus-send", "--session", "--print-reply", "--reply-timeout=5000",
            std::string("--dest=") + fileManagerService, fileManagerObject, showItemsMethod, "array:string:" + uri,
            "string:" },
        { "gdbus", "call", "--session", "--timeout", "5", "--dest", fileManagerService, "--object-path",
            fileManagerObject, "--method", showItemsMethod, "['" + uri + "']", "''" },
        { "xdg-open", fileURI(containingFolder(absolutePath)) },
    };
}

void reveal(const std::string& path)
{
    reveal(path, currentUserHome(), launch);
}

void reveal(const std::string& path, const std::string& home, const Launcher& launcher)
{
    for (const auto& command : revealCommands(absolute(expandingTilde(path, home)))) {
        if (launcher(command))
            return;
    }
}

bool openSystemSettings(const std::string& url)
{
    return openSystemSettings(url, launch);
}

bool openSystemSettings(const std::string& url, const Launcher& launcher)
{
    std::string scheme;
    // Refusing the scheme here returns false without starting anything.
    if (!isValidURL(url, scheme) || scheme == systemSettingsScheme)
        return false;
    return launcher({ "xdg-open", url });
}

// Blocks the caller for up to launchWait while it polls for the exit status. A program that ends
// sooner with a status other than 0, or by a signal, gives false.
bool launch(const std::vector<std::string>& arguments)
{
    if (arguments.empty())
        return false;
    // The pointers borrow from arguments, which stays alive throughout the call; the list has to
    // end with a null pointer.
    std::vector<char*> argv;
    for (const auto& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    if (::posix_spawn_file_actions_init(&actions) != 0)
        return false;
    ::posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    ::posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    ::posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    // Searches PATH for the program and returns the error number itself instead of setting errno.
    const int error = ::posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
        return false;

    const auto deadline = std::chrono::steady_clock::now() + launchWait;
    while (true) {
        int status = 0;
        const pid_t done = ::waitpid(child, &status, WNOHANG);
        if (done == child)
            return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        // A result of 0 means the child is still running and falls through to the deadline test;
        // an interrupted wait is tried again.
        if (done < 0 && errno != EINTR)
            return false;
        if (std::chrono::steady_clock::now() >= deadline) {
            // Still running: leave it be, but reap it when it ends.
            std::thread([child] {
                // The child id is captured by value, as launch has returned by the time this wait
                // ends. Without the wait, the ended child would remain as a zombie.
                int ignored = 0;
                while (::waitpid(child, &ignored, 0) < 0 && errno == EINTR) { }
            }).detach();
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

} // namespace vexo::FileActions
