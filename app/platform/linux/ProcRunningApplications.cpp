#include "app/platform/linux/ProcRunningApplications.h"

#include "core/engine/apps/LinuxApplications.h"
#include "core/platform/RunningProcesses.h"
#include "core/platform/linux/StatusFiles.h"

#include <QDir>
#include <QFileInfo>

#include <csignal>
#include <dirent.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>

namespace vexo {

using statusfiles::parseInteger;
using statusfiles::parseUnsigned;
using statusfiles::readFile;
using statusfiles::underRoot;

namespace {

// The field after `text`'s first run of spaces, and what follows it.
std::string_view nextField(std::string_view& rest)
{
    const auto start = rest.find_first_not_of(" \n");
    if (start == std::string_view::npos) {
        rest = {};
        return {};
    }
    rest.remove_prefix(start);
    const auto end = rest.find_first_of(" \n");
    const std::string_view field = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end);
    return field;
}

// The link's target as the kernel gives it; a program replaced or removed
// while it runs is marked " (deleted)", which says nothing about its folder.
std::optional<std::string> programPath(const std::string& link)
{
    std::string target(PATH_MAX, '\0');
    const ssize_t length = ::readlink(link.c_str(), target.data(), target.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= target.size())
        return std::nullopt;
    target.resize(static_cast<std::size_t>(length));
    constexpr std::string_view deleted = " (deleted)";
    if (target.ends_with(deleted))
        target.resize(target.size() - deleted.size());
    return target;
}

// The texts between the separators; an empty last one (after a final
// separator) is not a text.
std::vector<std::string> split(std::string_view text, char separator)
{
    std::vector<std::string> texts;
    while (!text.empty()) {
        const auto end = text.find(separator);
        texts.emplace_back(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    return texts;
}

// The bundle folder as the kernel names paths: links resolved when it exists.
std::string bundleFolder(const QString& bundlePath)
{
    const QFileInfo info(bundlePath);
    const QString canonical = info.canonicalFilePath();
    const QString folder = canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
    return folder.toStdString();
}

int openProcessDescriptor(std::int32_t pid)
{
#ifdef SYS_pidfd_open
    return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
#else
    errno = ENOSYS;
    return -1;
#endif
}

bool signalDescriptor(int descriptor, int signal)
{
#ifdef SYS_pidfd_send_signal
    return ::syscall(SYS_pidfd_send_signal, descriptor, signal, nullptr, 0) == 0;
#else
    (void)descriptor;
    (void)signal;
    return false;
#endif
}

} // namespace

ProcRunningApplications::ProcRunningApplications(std::string root, uid_t user)
    : root_(std::move(root))
    , user_(user)
{
}

std::optional<ProcRunningApplications::ProcessState> ProcRunningApplications::parseStat(std::string_view text)
{
    const auto close = text.rfind(')');
    if (close == std::string_view::npos)
        return std::nullopt;
    std::string_view rest = text.substr(close + 1);
    ProcessState process;
    for (int field = 3; field <= 22; ++field) {
        const std::string_view value = nextField(rest);
        if (value.empty())
            return std::nullopt;
        if (field == 3)
            process.state = value.front();
        if (field == 22) {
            const auto startTime = parseUnsigned(value);
            if (!startTime)
                return std::nullopt;
            process.startTime = *startTime;
        }
    }
    return process;
}

std::optional<uid_t> ProcRunningApplications::parseRealUser(std::string_view text)
{
    constexpr std::string_view key = "\nUid:";
    std::string padded;
    padded.reserve(text.size() + 1);
    padded.append("\n").append(text);
    const auto found = padded.find(key);
    if (found == std::string::npos)
        return std::nullopt;
    std::string_view rest = std::string_view(padded).substr(found + key.size());
    rest = rest.substr(0, rest.find('\n'));
    const auto start = rest.find_first_not_of(" \t");
    if (start == std::string_view::npos)
        return std::nullopt;
    rest.remove_prefix(start);
    const auto user = parseUnsigned(rest.substr(0, rest.find_first_of(" \t")));
    if (!user || *user > static_cast<std::uint64_t>(static_cast<uid_t>(-1)))
        return std::nullopt;
    return static_cast<uid_t>(*user);
}

std::vector<std::string> ProcRunningApplications::separatedTexts(std::string_view text)
{
    return split(text, '\0');
}

bool ProcRunningApplications::isInFlatpakScope(std::string_view cgroup, std::string_view id)
{
    return EngineUninstaller::linuxapps::isValidFlatpakID(id) && flatpakScopeApplications(cgroup).contains(std::string(id));
}

std::vector<RunningCopy> ProcRunningApplications::copies(const InstalledApp& app) const
{
    using Kind = InstalledApp::Kind;
    if (app.kind == Kind::systemPackage)
        return {};
    if (app.kind == Kind::flatpak) {
        const std::string id = app.bundleID.value_or(std::string());
        return matching([&id](const std::string& folder) {
            const auto cgroup = readFile(folder + "/cgroup");
            return cgroup && isInFlatpakScope(*cgroup, id);
        });
    }
    const std::string location = bundleFolder(QString::fromStdString(app.url));
    const bool isFolder = QFileInfo(QString::fromStdString(location)).isDir();
    // A folder's copies run a program inside it; a single file's run the file.
    const auto runsProgram = [&location, isFolder](const std::string& folder) {
        const auto program = programPath(folder + "/exe");
        return program && (isFolder ? program->starts_with(location + "/") : *program == location);
    };
    if (isFolder)
        return matching(runsProgram);
    // An AppImage runs from a mount of its own: its processes carry the file
    // in APPIMAGE, and a script is run by an interpreter that names it.
    const std::string given = QDir::cleanPath(QString::fromStdString(app.url)).toStdString();
    const auto namesFile = [&location, &given](const std::string& text) { return text == location || text == given; };
    const bool isAppImage = app.kind == Kind::appImage;
    return matching([&](const std::string& folder) {
        if (runsProgram(folder))
            return true;
        if (isAppImage) {
            if (const auto environment = readFile(folder + "/environ")) {
                for (const std::string& setting : separatedTexts(*environment)) {
                    if (setting.starts_with("APPIMAGE=") && namesFile(setting.substr(9)))
                        return true;
                }
            }
        }
        const auto commandLine = readFile(folder + "/cmdline");
        if (!commandLine)
            return false;
        const std::vector<std::string> arguments = separatedTexts(*commandLine);
        return std::any_of(arguments.begin(), arguments.end(), namesFile);
    });
}

std::vector<RunningCopy> ProcRunningApplications::matching(
    const std::function<bool(const std::string& folder)>& belongs) const
{
    std::vector<RunningCopy> found;
    const std::string proc = underRoot(root_, "/proc");
    DIR* listing = ::opendir(proc.c_str());
    if (listing == nullptr)
        return found;
    while (const dirent* entry = ::readdir(listing)) {
        const auto pid = parseInteger(entry->d_name);
        if (!pid || *pid <= 0 || *pid > INT32_MAX)
            continue;
        const std::string folder = proc + "/" + entry->d_name;
        // Another user's program is never ours to quit; most of their files
        // cannot be read anyway.
        const auto status = readFile(folder + "/status");
        if (!status || parseRealUser(*status) != user_ || !belongs(folder))
            continue;
        // A process that ended meanwhile is simply not there.
        if (const auto state = readState(static_cast<std::int32_t>(*pid)))
            found.push_back({ static_cast<std::int32_t>(*pid), state->startTime });
    }
    ::closedir(listing);
    return found;
}

void ProcRunningApplications::terminate(const RunningCopy& copy)
{
    if (root_ != "/" || copy.pid <= 0)
        return;
    // The descriptor holds on to whichever process has the id now. When its
    // start time is the copy's, that process is the copy (an id is not
    // reused while its process exists), and the signal can only reach it.
    const int descriptor = openProcessDescriptor(copy.pid);
    if (descriptor < 0 && errno != ENOSYS)
        return;
    const auto state = readState(copy.pid);
    if (state && state->startTime == copy.startTime) {
        if (descriptor >= 0)
            signalDescriptor(descriptor, SIGTERM);
        else
            ::kill(copy.pid, SIGTERM);
    }
    if (descriptor >= 0)
        ::close(descriptor);
}

bool ProcRunningApplications::isTerminated(const RunningCopy& copy) const
{
    const auto state = readState(copy.pid);
    return !state || state->state == 'Z' || state->state == 'X' || state->startTime != copy.startTime;
}

std::optional<ProcRunningApplications::ProcessState> ProcRunningApplications::readState(std::int32_t pid) const
{
    const auto text = readFile(underRoot(root_, "/proc/" + std::to_string(pid) + "/stat"));
    return text ? parseStat(*text) : std::nullopt;
}

} // namespace vexo
