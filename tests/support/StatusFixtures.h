#pragma once

#include "support/TempDir.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vexo::test {

// One process as /proc/<pid>/stat describes it.
struct FixtureProcess {
    std::int32_t pid = 0;
    std::string name;
    char state = 'S';
    std::int32_t parentPID = 1;
    std::uint64_t flags = 0x00400100; // an ordinary user process
    std::uint64_t userTicks = 0;
    std::uint64_t systemTicks = 0;
    std::int64_t residentPages = 0;
};

// The flag the kernel sets on its own threads.
inline constexpr std::uint64_t fixtureKernelThreadFlag = 0x00208040;

// The stat line of a process, with every field proc(5) lists up to rss and a
// realistic tail after it.
std::string procStatLine(const FixtureProcess& process);

// Writes proc/<pid>/stat under the fixture root.
void writeProcess(const TempDir& root, const FixtureProcess& process);

// Ticks of one processor: user nice system idle iowait irq softirq steal.
using FixtureCoreTicks = std::array<std::uint64_t, 8>;

// Writes proc/stat with the summed "cpu" line, one line per processor and the
// usual trailing lines.
void writeProcStat(const TempDir& root, const std::vector<FixtureCoreTicks>& cores);

} // namespace vexo::test
