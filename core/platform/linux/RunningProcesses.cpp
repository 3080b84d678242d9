#include "core/platform/RunningProcesses.h"

#include "core/platform/ReadWholeFile.h"
#include "core/platform/linux/StatusFiles.h"

#include <dirent.h>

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

void addNamedFiles(std::string_view commandLine, std::unordered_set<std::string>& names)
{
    forEachPart(commandLine, '\0', [&names](std::string_view argument) {
        const auto slash = argument.rfind('/');
        if (slash == std::string_view::npos || slash + 1 == argument.size())
            return;
        names.emplace(argument.substr(slash + 1));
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
            const std::string_view named = element.substr(prefix.size(), element.size() - prefix.size() - suffix.size());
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
            addNamedFiles(*commandLine, processes.namedFiles);
    }
    ::closedir(listing);
    return processes;
}

} // namespace vexo
