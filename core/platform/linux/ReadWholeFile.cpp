#include "core/platform/ReadWholeFile.h"

#include "core/platform/Descriptor.h"

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vexo {

bool FileRead::isMissing() const
{
    return error == ENOENT;
}

FileRead readWholeFile(const std::string& path)
{
    const posix::Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0)
        return { std::nullopt, errno };
    return readToEnd(file.get());
}

FileRead readRegularFile(const std::string& path, std::size_t limit, LinkAtPath links)
{
    const int flags = O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | (links == LinkAtPath::refused ? O_NOFOLLOW : 0);
    const posix::Descriptor file(::open(path.c_str(), flags));
    if (file.get() < 0)
        return { std::nullopt, errno };
    struct stat status { };
    if (::fstat(file.get(), &status) != 0)
        return { std::nullopt, errno };
    if (!S_ISREG(status.st_mode))
        return { std::nullopt, EINVAL };
    if (status.st_size < 0 || static_cast<std::size_t>(status.st_size) > limit)
        return { std::nullopt, EFBIG };
    return readToEnd(file.get(), limit);
}

FileRead readToEnd(int fd, std::size_t limit)
{
    std::string bytes;
    std::array<char, 65536> buffer {};
    for (;;) {
        const ssize_t count = ::read(fd, buffer.data(), buffer.size());
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return { std::nullopt, errno };
        if (count == 0)
            return { std::move(bytes), 0 };
        bytes.append(buffer.data(), static_cast<std::size_t>(count));
        if (bytes.size() > limit)
            return { std::nullopt, EFBIG };
    }
}

} // namespace vexo
