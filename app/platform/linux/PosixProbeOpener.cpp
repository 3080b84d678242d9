#include "app/platform/ProbeOpener.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace vexo {

int PosixProbeOpener::open(const std::string& path, bool isDirectory) const
{
    if (isDirectory) {
        DIR* folder = ::opendir(path.c_str());
        if (!folder)
            return errno;
        ::closedir(folder);
        return 0;
    }
    // Non-blocking, so a pipe standing at a probe location cannot hold the
    // GUI thread, where the probe runs.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0)
        return errno;
    ::close(descriptor);
    return 0;
}

} // namespace vexo
