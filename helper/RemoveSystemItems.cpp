// The administrator helper: removes the items a list file names, as root,
// behind the administrator prompt (pkexec), and prints one status line per
// item. Usage: remove-system-items <list file> <SHA-256 of the list>.
//
// The build's test copy also takes the roots after those two, so the tests
// can run it over folders of their own; the installed helper takes only the
// roots it was built with.
#include "core/engine/admin/PackageManagerLocks.h"
#include "core/engine/admin/PrivilegedHelper.h"
#include "core/engine/admin/PrivilegedRemoval.h"

#include <csignal>
#include <cstdio>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Ended from outside (Stop, a logout): pacman's lock file must not outlive
// the helper, or pacman would refuse to run until someone deleted it.
extern "C" void endOnSignal(int number)
{
    vexo::PrivilegedRemoval::PackageManagerLocks::removeMadeLockFilesNow();
    ::_exit(128 + number);
}

void handleSignals()
{
    // The program that reads the output may go (quit, crash) while this
    // runs: writing to the closed pipe is then an error that stops the run
    // with its locks given up, not the end of the helper.
    struct sigaction ignore { };
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGPIPE, &ignore, nullptr);

    struct sigaction ending { };
    ending.sa_handler = endOnSignal;
    sigemptyset(&ending.sa_mask);
    for (int number : vexo::PrivilegedRemoval::endingSignals)
        sigaddset(&ending.sa_mask, number);
    for (int number : vexo::PrivilegedRemoval::endingSignals)
        ::sigaction(number, &ending, nullptr);
}

} // namespace

int main(int argc, char* argv[])
{
    using namespace vexo::PrivilegedRemoval;
    if (argc == 2 && std::string_view(argv[1]) == "--version") {
        std::fwrite(helperMark.data(), 1, helperMark.size(), stdout);
        std::fputc('\n', stdout);
        return 0;
    }
    std::vector<std::string> roots = permittedRoots;
#ifdef VEXO_HELPER_TAKES_ROOTS
    const bool isUsed = argc >= 3;
    if (argc > 3)
        roots.assign(argv + 3, argv + argc);
#else
    const bool isUsed = argc == 3;
#endif
    if (!isUsed) {
        std::fprintf(stderr, "usage: %s <list file> <digest>\n", argc > 0 ? argv[0] : "remove-system-items");
        return usageStatus;
    }
    // Nothing it makes is for others (it makes nothing, but it runs as root).
    ::umask(077);
    handleSignals();
    const int status = removeListedItems(argv[1], argv[2], roots, [](const std::string& line) {
        // Each line goes out at once: a run that is stopped still reports what it did.
        return std::fwrite(line.data(), 1, line.size(), stdout) == line.size() && std::fflush(stdout) == 0;
    });
    if (status == listUnreadableStatus)
        std::fprintf(stderr, "The list of items could not be read (%s), so nothing was removed.\n", argv[1]);
    return status;
}
