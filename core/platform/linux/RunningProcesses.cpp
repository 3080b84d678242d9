#include "core/platform/RunningProcesses.h"

#include "core/platform/Descriptor.h"
#include "core/platform/ReadWholeFile.h"
#include "core/platform/linux/StatusFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <climits>
#include <optional>

namespace vexo {
namespace {

// A command line is at most a few pages; a cgroup list and a sandbox's info
// file a few lines.
constexpr std::size_t mostCommandLineBytes = 256 * 1024;
constexpr std::size_t mostInfoBytes = 64 * 1024;

std::optional<std::string> readBounded(const std::string& path, std::size_t limit)
{
    return readRegularFile(path, limit).bytes;
}

// The texts between the separators; an empty last one is not a text.
template <typename Visit> void forEachPart(std::string_view text, char separator, Visit visit)
{
    while (!text.empty()) {
        const auto end = text.find(separator);
        visit(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
}

// The names the arguments give files: the last component of one that holds
// a path ("-f /run/kernel-1.json", "--file=a/b"), and a bare name ("-f
// kernel-1.json", as ipykernel is started from its runtime folder) when the
// process's working folder (<process>/cwd) holds an entry of that name.
void addNamedFiles(
    std::string_view commandLine, const std::string& processFolder, std::unordered_set<std::string>& names)
{
    std::optional<posix::Descriptor> workingFolder; // opened at the first bare name
    forEachPart(commandLine, '\0', [&](std::string_view argument) {
        if (const auto slash = argument.rfind('/'); slash != std::string_view::npos) {
            if (slash + 1 < argument.size())
                names.emplace(argument.substr(slash + 1));
            return;
        }
        // An option's value given after "=" ("--file=kernel-1.json").
        if (argument.starts_with('-')) {
            const auto equals = argument.find('=');
            if (equals == std::string_view::npos)
                return;
            argument.remove_prefix(equals + 1);
        }
        if (argument.empty() || argument == "." || argument == "..")
            return;
        if (!workingFolder)
            workingFolder.emplace(::open((processFolder + "/cwd").c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        struct stat entry { };
        const std::string name(argument);
        if (workingFolder->get() >= 0
            && ::fstatat(workingFolder->get(), name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) == 0)
            names.insert(name);
    });
}

} // namespace

std::set<std::string> flatpakScopeApplications(std::string_view cgroup)
{
    constexpr std::string_view prefix = "app-flatpak-";
    constexpr std::string_view suffix = ".scope";
    std::set<std::string> found;
    forEachPart(cgroup, '\n', [&found, prefix, suffix](std::string_view line) {
        forEachPart(line, '/', [&found, prefix, suffix](std::string_view element) {
            if (!element.starts_with(prefix) || !element.ends_with(suffix))
                return;
            // "<id>-<n>": the instance number after the last "-", so an id
            // that holds a "-" itself is read whole.
            const std::string_view named
                = element.substr(prefix.size(), element.size() - prefix.size() - suffix.size());
            const auto dash = named.rfind('-');
            if (dash == std::string_view::npos || dash == 0 || dash + 1 == named.size())
                return;
            if (named.substr(dash + 1).find_first_not_of("0123456789") != std::string_view::npos)
                return;
            found.emplace(named.substr(0, dash));
        });
    });
    return found;
}

std::string flatpakInfoApplication(std::string_view info)
{
    bool isInApplication = false;
    std::string name;
    forEachPart(info, '\n', [&isInApplication, &name](std::string_view line) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
            line.remove_suffix(1);
        if (line.starts_with('[')) {
            isInApplication = line == "[Application]";
            return;
        }
        constexpr std::string_view key = "name=";
        if (isInApplication && name.empty() && line.starts_with(key))
            name = std::string(line.substr(key.size()));
    });
    return name;
}

RunningProcesses readRunningProcesses(const std::string& root)
{
    RunningProcesses processes;
    const std::string proc = statusfiles::underRoot(root, "/proc");
    DIR* listing = ::opendir(proc.c_str());
    if (listing == nullptr)
        return processes;
    processes.isKnown = true;
    while (const dirent* entry = ::readdir(listing)) {
        const auto pid = statusfiles::parseInteger(entry->d_name);
        if (!pid || *pid <= 0 || *pid > INT32_MAX)
            continue;
        processes.ids.insert(static_cast<std::int32_t>(*pid));
        const std::string folder = proc + "/" + entry->d_name;
        if (const auto cgroup = readBounded(folder + "/cgroup", mostInfoBytes)) {
            for (const std::string& id : flatpakScopeApplications(*cgroup))
                processes.flatpakApplications.insert(id);
        }
        // The process's own view of the file system: a sandbox has its info there.
        if (const auto info = readBounded(folder + "/root/.flatpak-info", mostInfoBytes)) {
            if (std::string id = flatpakInfoApplication(*info); !id.empty())
                processes.flatpakApplications.insert(std::move(id));
        }
        if (const auto commandLine = readBounded(folder + "/cmdline", mostCommandLineBytes))
            addNamedFiles(*commandLine, folder, processes.namedFiles);
    }
    ::closedir(listing);
    return processes;
}

} // namespace vexo
