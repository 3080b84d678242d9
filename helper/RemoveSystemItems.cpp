// The administrator helper: removes the items a list file names, as root,
// behind the administrator prompt (pkexec), and prints one status line per
// item. Usage: remove-system-items <list file> <SHA-256 of the list>.
//
// The build's test copy also takes the roots after those two, so the tests
// can run it over folders of their own; the installed helper takes only the
// roots it was built with.
#include "core/engine/admin/PrivilegedHelper.h"
#include "core/engine/admin/PrivilegedRemoval.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <vector>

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
    const int status = removeListedItems(argv[1], argv[2], roots, [](const std::string& line) {
        // Each line goes out at once: a run that is stopped still reports what it did.
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fflush(stdout);
    });
    if (status == listUnreadableStatus)
        std::fprintf(stderr, "The list of items could not be read (%s), so nothing was removed.\n", argv[1]);
    return status;
}
