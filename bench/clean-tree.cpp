// Removes one item for good the way a cleanup does (the guard's check, then
// the removal through its real folder) and prints the time taken:
// clean-tree PATH. The item's own folder is taken as the location being
// cleaned.
#include "core/engine/clean/EngineCleaner.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: clean-tree PATH\n");
        return 2;
    }
    const std::string item = vexo::EngineGuard::normalise(argv[1]);
    const std::size_t slash = item.rfind('/');
    const std::string root = slash == 0 ? std::string("/") : item.substr(0, slash);

    const char* home = std::getenv("HOME");
    const vexo::EngineGuard guard(home != nullptr ? home : "/root");
    const vexo::EnginePlan plan { "bench", "Bench", vexo::EngineTarget::Access::user, false,
        std::chrono::system_clock::now(), { { item, root, 0, 0, vexo::EnginePlanDecision::remove() } } };

    const vexo::EngineCleanReport report
        = vexo::EngineCleaner::execute(plan, guard, vexo::EngineCleaner::Disposal::permanent, [] { return false; });
    if (report.outcomes.size() != 1 || report.outcomes.front().error) {
        std::fprintf(stderr, "not removed: %s\n",
            report.outcomes.empty() ? "no outcome" : report.outcomes.front().error->c_str());
        return 1;
    }
    std::printf("removed=1 seconds=%.4f\n", report.duration);
    return 0;
}
