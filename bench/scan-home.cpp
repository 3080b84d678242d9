// Previews a home the way a default cleanup does, without the window: scans
// every user target of the default selection in turn and prints one line
//   targets=N items=N skips=N seconds=S
// where S is the wall time of all the scans. Usage: scan-home HOME (a home
// made by bench/make-sandbox-home.sh, say).
#include "core/engine/catalog/EngineCatalog.h"
#include "core/engine/clean/EngineScanner.h"
#include "core/engine/guard/EngineGuard.h"

#include <chrono>
#include <cstdio>
#include <set>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: scan-home HOME\n");
        return 2;
    }
    const std::string home = argv[1];
    const vexo::EngineGuard guard(home);
    const std::set<std::string> selected = vexo::EngineCatalog::defaultEnabledTargetIDs();
    long long targets = 0;
    long long items = 0;
    long long skips = 0;
    const auto start = std::chrono::steady_clock::now();
    for (const vexo::EngineTarget& target : vexo::EngineCatalog::userTargets()) {
        if (!selected.contains(target.id))
            continue;
        const vexo::EngineScanResult result = vexo::EngineScanner::scan(
            target, guard, home, std::nullopt, true, std::chrono::system_clock::now(), {}, {});
        ++targets;
        items += static_cast<long long>(result.items.size());
        skips += static_cast<long long>(result.skips.size());
    }
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    std::printf("targets=%lld items=%lld skips=%lld seconds=%.3f\n", targets, items, skips, seconds.count());
    return 0;
}
