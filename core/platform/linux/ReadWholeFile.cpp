#include "core/platform/ReadWholeFile.h"

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace vexo {

bool FileRead::isMissing() const
{
    return error == ENOENT;
}

FileRead readWholeFile(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return { std::nullopt, errno };
    std::string bytes;
    std::array<char, 65536> buffer {};
    for (;;) {
        const ssize_t count = ::read(fd, buffer.data(), buffer.size());
        if (count < 0) {
            if (errno == EINTR)
                continue;
            const int error = errno;
            ::close(fd);
            return { std::nullopt, error };
        }
        if (count == 0)
            break;
        bytes.append(buffer.data(), static_cast<std::size_t>(count));
    }
    ::close(fd);
    return { std::move(bytes), 0 };
}

} // namespace vexo
