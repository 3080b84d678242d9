/*
 * Reads CPU facts from the text files under /proc and /sys: physical, logical and per-cluster core
 * counts, load averages and tick counters. Each public function takes a root that is put before
 * the fixed paths, so the same code can read a copied tree. Nothing is kept between calls, and an
 * absent result means the figure could not be had, as distinct from zero. The tick counters add up
 * from boot, so a load percentage needs the difference between two samples.
 */
#include "core/platform/StatusSamplers.h"
#include "core/platform/linux/StatusFiles.h"

#include <algorithm>
#include <charconv>
#include <dirent.h>
#include <set>
#include <utility>

namespace vexo::EngineSystemStatus {

using statusfiles::forEachCpuinfoField;
using statusfiles::parseInteger;
using statusfiles::parseUnsigned;
using statusfiles::readFile;
using statusfiles::readInteger;
using statusfiles::readLine;
using statusfiles::underRoot;

namespace {

// Counts the processors of a kernel CPU list such as "0-7,16-23".
std::optional<std::int64_t> countCpuList(std::string_view list)
{
    std::int64_t count = 0;
    while (!list.empty()) {
        const auto comma = list.find(',');
        const std::string_view range = format::trimmed(list.substr(0, comma));
        // The list is shortened before the range is judged, so skipping an empty piece still moves
        // the loop on. Without a comma the rest becomes empty and the loop ends.
        list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
        if (range.empty()) {
            continue;
        }
        const auto dash = range.find('-');
        const auto first = parseInteger(range.substr(0, dash));
        // A lone processor such as "5" is a range of one, with last equal to first.
        const auto last = dash == std::string_view::npos ? first : parseInteger(range.substr(dash + 1));
        // first is never negative (a leading "-" leaves it empty), so last - first cannot overflow.
        if (!first || !last || *last < *first || *last - *first >= INT64_MAX - count) {
            // One malformed or reversed range spoils the whole list, as a partial count would look
            // like a real one.
            return std::nullopt;
        }
        // Both ends belong to the range: "0-7,16-23" adds 7 - 0 + 1 = 8, then 23 - 16 + 1 = 8,
        // giving 16. The check above leaves room for the + 1.
        count += *last - *first + 1;
    }
    return count > 0 ? std::optional<std::int64_t>(count) : std::nullopt;
}

// Reads the processor list of one cluster's folder under /sys/devices. A machine without that
// folder gives an absent count, not zero.
std::optional<std::int64_t> clusterCount(const std::string& root, std::string_view cluster)
{
    const auto list = readLine(underRoot(root, "/sys/devices/") + std::string(cluster) + "/cpus");
    return list ? countCpuList(*list) : std::nullopt;
}

// Cores counted from the topology folders of each processor; used where
// /proc/cpuinfo does not name cores (many ARM kernels).
std::optional<std::int64_t> coresFromTopology(const std::string& root)
{
    const std::string base = underRoot(root, "/sys/devices/system/cpu");
    DIR* folder = ::opendir(base.c_str());
    if (folder == nullptr) {
        return std::nullopt;
    }
    std::set<std::pair<std::int64_t, std::int64_t>> cores;
    while (const dirent* entry = ::readdir(folder)) {
        const std::string_view name = entry->d_name;
        // What follows "cpu" must be a whole number, which keeps "cpu12" and passes over
        // neighbours such as "cpufreq" and "cpuidle".
        if (name.size() < 4 || name.substr(0, 3) != "cpu" || !parseInteger(name.substr(3))) {
            continue;
        }
        const std::string topology = base + "/" + std::string(name) + "/topology/";
        const auto package = readInteger(topology + "physical_package_id");
        const auto core = readInteger(topology + "core_id");
        // Core ids can repeat from one package to the next, so a core is known by the pair.
        // Hardware threads of one core give the same pair and the set counts them once.
        if (package && core) {
            cores.emplace(*package, *core);
        }
    }
    ::closedir(folder);
    return cores.empty() ? std::nullopt : std::optional<std::int64_t>(static_cast<std::int64_t>(cores.size()));
}

} // namespace

// Counts distinct pairs of package and core in /proc/cpuinfo, and turns to the topology folders
// when the file cannot be read or names no core. Eight processors of one package with core ids 0
// to 3, each listed twice, give 4.
std::optional<std::int64_t> physicalCoreCount(const std::string& root)
{
    const auto cpuinfo = readFile(underRoot(root, "/proc/cpuinfo"));
    if (cpuinfo) {
        std::set<std::pair<std::int64_t, std::int64_t>> cores;
        // Lives outside the visitor because "physical id" and "core id" come as separate fields;
        // the package must be seen before the core it belongs to.
        std::int64_t package = 0;
        forEachCpuinfoField(*cpuinfo, [&](std::string_view key, std::string_view value) {
            // A new processor block starts here. Without the reset, a block lacking "physical id"
            // would inherit the package of the block before it.
            if (key == "processor") {
                package = 0;
            } else if (key == "physical id") {
                package = parseInteger(value).value_or(0);
            } else if (key == "core id") {
                if (const auto core = parseInteger(value)) {
                    cores.emplace(package, *core);
                }
            }
        });
        if (!cores.empty()) {
            return static_cast<std::int64_t>(cores.size());
        }
    }
    return coresFromTopology(root);
}

// Counts the "processor" fields, one for each block of /proc/cpuinfo. The key must match exactly,
// and a file without any gives an absent count.
std::optional<std::int64_t> logicalCoreCount(const std::string& root)
{
    const auto cpuinfo = readFile(underRoot(root, "/proc/cpuinfo"));
    if (!cpuinfo) {
        return std::nullopt;
    }
    std::int64_t count = 0;
    forEachCpuinfoField(*cpuinfo, [&](std::string_view key, std::string_view) {
        if (key == "processor") {
            ++count;
        }
    });
    return count > 0 ? std::optional<std::int64_t>(count) : std::nullopt;
}

// Hybrid processors expose each kind of core as a perf event source of its own.
std::optional<std::int64_t> performanceCoreCount(const std::string& root)
{
    return clusterCount(root, "cpu_core");
}

std::optional<std::int64_t> efficiencyCoreCount(const std::string& root)
{
    return clusterCount(root, "cpu_atom");
}

// Takes the first three numbers of a line such as "0.52 0.58 0.59 1/467 12345" and leaves the rest
// unread. If one of the three fails to parse, no averages are returned.
std::optional<LoadAverages> loadAverages(const std::string& root)
{
    const auto line = readLine(underRoot(root, "/proc/loadavg"));
    if (!line) {
        return std::nullopt;
    }
    double values[3] = {};
    const char* cursor = line->data();
    const char* end = line->data() + line->size();
    for (double& value : values) {
        // from_chars does not skip leading blanks, so they are passed over by hand.
        while (cursor < end && *cursor == ' ') {
            ++cursor;
        }
        const auto [next, error] = std::from_chars(cursor, end, value);
        if (error != std::errc()) {
            return std::nullopt;
        }
        cursor = next;
    }
    return LoadAverages { values[0], values[1], values[2] };
}

// Collects one entry per processor line in both per-core vectors, which therefore stay the same
// length and in file order. The overall totals are summed from these lines, so they agree with the
// vectors.
std::optional<CPUSample> cpuSample(const std::string& root)
{
    const auto stat = readFile(underRoot(root, "/proc/stat"));
    if (!stat) {
        return std::nullopt;
    }
    CPUSample sample;
    std::string_view text = *stat;
    while (!text.empty()) {
        const auto lineEnd = text.find('\n');
        std::string_view line = text.substr(0, lineEnd);
        text = lineEnd == std::string_view::npos ? std::string_view() : text.substr(lineEnd + 1);
        // Only the per-processor lines ("cpu0", "cpu1", ...), not the "cpu" sum.
        if (line.size() < 4 || line.substr(0, 3) != "cpu" || line[3] < '0' || line[3] > '9') {
            continue;
        }
        // Drops the "cpu0" label. The min turns a missing blank (npos) into the line's length,
        // since substr throws when it starts past the end.
        line = line.substr(std::min(line.find(' '), line.size()));
        // user nice system idle iowait irq softirq steal (guest time is already in user and nice)
        std::uint64_t fields[8] = {};
        std::size_t count = 0;
        while (count < 8) {
            line = format::trimmed(line);
            if (line.empty()) {
                break;
            }
            const auto space = line.find(' ');
            const auto value = parseUnsigned(line.substr(0, space));
            if (!value) {
                break;
            }
            fields[count++] = *value;
            // The blank stays at the front here and is trimmed on the next round.
            line = space == std::string_view::npos ? std::string_view() : line.substr(space);
        }
        // The first four columns are required; later ones that are missing stay 0 and add nothing.
        if (count < 4) {
            continue;
        }
        // Waiting for I/O counts as idle. "cpu0 100 0 50 800 50 0 0 0" gives 150 busy and 850 idle
        // ticks, 1000 in total.
        const std::uint64_t busy = fields[0] + fields[1] + fields[2] + fields[5] + fields[6] + fields[7];
        const std::uint64_t idle = fields[3] + fields[4];
        sample.perCoreBusyTicks.push_back(busy);
        sample.perCoreTotalTicks.push_back(busy + idle);
        sample.idleTicks += idle;
        sample.totalTicks += busy + idle;
    }
    if (sample.perCoreTotalTicks.empty()) {
        return std::nullopt;
    }
    return sample;
}

} // namespace vexo::EngineSystemStatus
