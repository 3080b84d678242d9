#include "core/platform/StatusSamplers.h"
#include "core/platform/linux/StatusFiles.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace vexo::EngineSystemStatus {

using statusfiles::parseInteger;
using statusfiles::parseUnsigned;
using statusfiles::repairedUtf8;
using statusfiles::underRoot;

namespace {

// Set in a kernel thread's flags (include/linux/sched.h).
constexpr std::uint64_t kernelThreadFlag = 0x00200000;

struct StatLine {
    std::int32_t pid = 0;
    std::int32_t parentPID = 0;
    std::string name;
    char state = '?';
    std::uint64_t flags = 0;
    std::uint64_t userTicks = 0;
    std::uint64_t systemTicks = 0;
    std::uint64_t residentPages = 0;
};

// "pid (comm) state ppid ...": the name may hold spaces and parentheses, so it
// runs from the first "(" to the last ")".
std::optional<StatLine> parseStat(std::int32_t pid, std::string_view text)
{
    const auto open = text.find('(');
    const auto close = text.rfind(')');
    if (open == std::string_view::npos || close == std::string_view::npos || close < open) {
        return std::nullopt;
    }
    StatLine line;
    line.pid = pid;
    line.name = repairedUtf8(text.substr(open + 1, close - open - 1));
    // Fields after the name, numbered as in proc(5): 3 is the state.
    std::string_view rest = text.substr(close + 1);
    int field = 3;
    bool hasResident = false;
    while (!rest.empty() && field <= 24) {
        const auto start = rest.find_first_not_of(" \n");
        if (start == std::string_view::npos) {
            break;
        }
        rest = rest.substr(start);
        const auto end = rest.find_first_of(" \n");
        const std::string_view value = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end);
        switch (field) {
        case 3:
            line.state = value.empty() ? '?' : value.front();
            break;
        case 4:
            line.parentPID = static_cast<std::int32_t>(parseInteger(value).value_or(0));
            break;
        case 9:
            line.flags = parseUnsigned(value).value_or(0);
            break;
        case 14:
            line.userTicks = parseUnsigned(value).value_or(0);
            break;
        case 15:
            line.systemTicks = parseUnsigned(value).value_or(0);
            break;
        case 24:
            // rss can read negative for an exiting process; it then counts as 0.
            line.residentPages = static_cast<std::uint64_t>(std::max<std::int64_t>(parseInteger(value).value_or(0), 0));
            hasResident = true;
            break;
        default:
            break;
        }
        ++field;
    }
    if (!hasResident) {
        return std::nullopt;
    }
    return line;
}

std::optional<StatLine> readStat(int procFolder, std::int32_t pid)
{
    char path[32];
    std::snprintf(path, sizeof path, "%d/stat", pid);
    const int fd = ::openat(procFolder, path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    // The kernel writes the whole line in one read; a second read is only
    // needed for a line longer than the buffer.
    char buffer[1024];
    std::string text;
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count <= 0) {
            break;
        }
        text.append(buffer, static_cast<std::size_t>(count));
        if (static_cast<std::size_t>(count) < sizeof buffer && text.back() == '\n') {
            break;
        }
    }
    ::close(fd);
    return parseStat(pid, text);
}

// Calls `visit` with every process of the table that is not a kernel thread,
// in the order the kernel lists them. False when the table cannot be read.
template <typename Visit> bool forEachProcess(const std::string& root, Visit visit)
{
    const std::string procPath = underRoot(root, "/proc");
    const int procFolder = ::open(procPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (procFolder < 0) {
        return false;
    }
    DIR* listing = ::fdopendir(::dup(procFolder));
    if (listing == nullptr) {
        ::close(procFolder);
        return false;
    }
    while (const dirent* entry = ::readdir(listing)) {
        const auto pid = parseInteger(entry->d_name);
        if (!pid || *pid <= 0 || *pid > INT32_MAX) {
            continue;
        }
        // A process that ended since the listing is simply not there.
        auto stat = readStat(procFolder, static_cast<std::int32_t>(*pid));
        if (!stat || (stat->flags & kernelThreadFlag) != 0) {
            continue;
        }
        visit(*stat);
    }
    ::closedir(listing);
    ::close(procFolder);
    return true;
}

} // namespace

std::int64_t clockTicksPerSecond()
{
    const long ticks = ::sysconf(_SC_CLK_TCK);
    return ticks > 0 ? ticks : 100;
}

std::optional<ProcessTable> processTable(const std::string& root)
{
    const auto pageSize = static_cast<std::uint64_t>(std::max<long>(::sysconf(_SC_PAGESIZE), 1));
    ProcessTable table;
    const bool isRead = forEachProcess(root, [&](StatLine& stat) {
        ++table.counts.total;
        if (stat.state == 'Z') {
            ++table.counts.zombies;
        }
        table.samples.push_back(ProcessSample {
            stat.pid,
            stat.parentPID,
            std::move(stat.name),
            stat.userTicks + stat.systemTicks,
            stat.residentPages * pageSize,
        });
    });
    return isRead ? std::optional<ProcessTable>(std::move(table)) : std::nullopt;
}

std::vector<ProcessSample> processSample(const std::string& root)
{
    auto table = processTable(root);
    return table ? std::move(table->samples) : std::vector<ProcessSample> {};
}

std::optional<ProcessCounts> processCounts(const std::string& root)
{
    const auto table = processTable(root);
    return table ? std::optional<ProcessCounts>(table->counts) : std::nullopt;
}

} // namespace vexo::EngineSystemStatus
