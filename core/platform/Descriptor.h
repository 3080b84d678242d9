#pragma once

#include <cerrno>
#include <cstring>
#include <string>
#include <unistd.h>
#include <utility>

namespace vexo::posix {

// Owns one file descriptor (or -1) and closes it when it goes.
class Descriptor {
public:
    explicit Descriptor(int fd)
        : fd_(fd)
    {
    }
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    Descriptor(Descriptor&& other) noexcept
        : fd_(other.release())
    {
    }
    Descriptor& operator=(Descriptor&& other) noexcept
    {
        if (this != &other)
            reset(other.release());
        return *this;
    }

    int get() const { return fd_; }
    // Hands the descriptor over; this object then owns none.
    int release() { return std::exchange(fd_, -1); }
    // Closes the descriptor held and owns `fd` instead. errno stays as the
    // call that gave `fd` left it, so a failed open can still be told.
    void reset(int fd)
    {
        const int error = errno;
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = fd;
        errno = error;
    }

private:
    int fd_;
};

// The system's text for an errno value.
inline std::string errorText(int error)
{
    char buffer[256];
    // The GNU strerror_r returns the text, which may not live in `buffer`.
    return ::strerror_r(error, buffer, sizeof buffer);
}

} // namespace vexo::posix
