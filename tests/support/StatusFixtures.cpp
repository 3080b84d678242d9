#include "support/StatusFixtures.h"

#include <sstream>

namespace vexo::test {

std::string procStatLine(const FixtureProcess& p)
{
    std::ostringstream line;
    // pid (comm) state ppid pgrp session tty tpgid flags minflt cminflt majflt
    // cmajflt utime stime cutime cstime priority nice threads itreal starttime
    // vsize rss, then the rest.
    line << p.pid << " (" << p.name << ") " << p.state << ' ' << p.parentPID << ' ' << p.pid << ' ' << p.pid << " 0 -1 "
         << p.flags << " 120 0 0 0 " << p.userTicks << ' ' << p.systemTicks << " 0 0 20 0 1 0 4242 " << 12345678 << ' '
         << p.residentPages << " 18446744073709551615 1 1 0 0 0 0 0 0 0 0 0 0 17 3 0 0 0 0 0 0 0 0 0 0 0 0 0\n";
    return line.str();
}

void writeProcess(const TempDir& root, const FixtureProcess& process)
{
    root.writeFile("proc/" + std::to_string(process.pid) + "/stat", procStatLine(process));
}

void writeProcStat(const TempDir& root, const std::vector<FixtureCoreTicks>& cores)
{
    FixtureCoreTicks sum = {};
    std::ostringstream perCore;
    for (std::size_t index = 0; index < cores.size(); ++index) {
        perCore << "cpu" << index;
        for (std::size_t field = 0; field < sum.size(); ++field) {
            perCore << ' ' << cores[index][field];
            sum[field] += cores[index][field];
        }
        perCore << " 0 0\n";
    }
    std::ostringstream text;
    text << "cpu ";
    for (const auto value : sum) {
        text << ' ' << value;
    }
    text << " 0 0\n"
         << perCore.str() << "intr 1234 0 0\nctxt 98765\nbtime 1700000000\nprocesses 4321\n"
         << "procs_running 2\nprocs_blocked 0\nsoftirq 1 2 3\n";
    root.writeFile("proc/stat", text.str());
}

} // namespace vexo::test
