#include "ScannerFixtures.h"

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace vexo::test {

namespace fs = std::filesystem;

fs::path writeBytes(const fs::path& path, std::size_t size)
{
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    const std::string block(4096, 'x');
    for (std::size_t written = 0; written < size;) {
        const std::size_t chunk = std::min(block.size(), size - written);
        out.write(block.data(), static_cast<std::streamsize>(chunk));
        written += chunk;
    }
    out.close();
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
    return path;
}

void writeFileGrid(const fs::path& top, int folders, int files)
{
    for (int folder = 0; folder < folders; ++folder) {
        const fs::path path = top / std::string("f").append(std::to_string(folder));
        fs::create_directories(path);
        for (int file = 0; file < files; ++file)
            writeBytes(path / std::string("x").append(std::to_string(file)), 4);
    }
}

void writeFolderChain(const fs::path& top, int levels)
{
    fs::path deep = top;
    for (int level = 0; level < levels; ++level)
        deep /= std::string("d").append(std::to_string(level));
    writeBytes(deep / "leaf", 1);
}

fs::path writeSparse(const fs::path& path, std::int64_t size)
{
    fs::create_directories(path.parent_path());
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (descriptor < 0)
        throw std::runtime_error("cannot create " + path.string());
    const bool isWritten = ::write(descriptor, "x", 1) == 1 && ::ftruncate(descriptor, size) == 0;
    ::close(descriptor);
    if (!isWritten)
        throw std::runtime_error("cannot write " + path.string());
    return path;
}

void makeFifo(const fs::path& path)
{
    fs::create_directories(path.parent_path());
    if (::mkfifo(path.c_str(), 0644) != 0)
        throw std::runtime_error("cannot make fifo " + path.string());
}

void makeSocketFile(const fs::path& path)
{
    fs::create_directories(path.parent_path());
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    if (path.string().size() >= sizeof(address.sun_path))
        throw std::runtime_error("socket path too long " + path.string());
    std::strcpy(address.sun_path, path.c_str());
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (descriptor < 0)
        throw std::runtime_error("cannot make socket");
    const bool isBound = ::bind(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    ::close(descriptor);
    if (!isBound)
        throw std::runtime_error("cannot bind socket " + path.string());
}

void setTimes(const fs::path& path, std::chrono::system_clock::time_point accessed,
    std::chrono::system_clock::time_point modified)
{
    const auto toTimespec = [](std::chrono::system_clock::time_point time) {
        const auto since = std::chrono::duration_cast<std::chrono::nanoseconds>(time.time_since_epoch());
        timespec stamp {};
        stamp.tv_sec = static_cast<time_t>(since.count() / 1'000'000'000);
        stamp.tv_nsec = static_cast<long>(since.count() % 1'000'000'000);
        return stamp;
    };
    const timespec times[2] = { toTimespec(accessed), toTimespec(modified) };
    if (::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW) != 0)
        throw std::runtime_error("cannot set times of " + path.string());
}

std::chrono::system_clock::time_point daysAgo(double days)
{
    using Clock = std::chrono::system_clock;
    return Clock::now() - std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(days * 86400.0));
}

void ageTree(const fs::path& top, std::chrono::system_clock::time_point accessed,
    std::chrono::system_clock::time_point modified)
{
    if (fs::is_directory(fs::symlink_status(top))) {
        std::vector<fs::path> inside;
        for (const auto& entry : fs::recursive_directory_iterator(top))
            inside.push_back(entry.path());
        for (auto it = inside.rbegin(); it != inside.rend(); ++it)
            setTimes(*it, accessed, modified);
    }
    setTimes(top, accessed, modified);
}

struct stat statOf(const fs::path& path)
{
    struct stat status { };
    if (::lstat(path.c_str(), &status) != 0)
        throw std::runtime_error("cannot stat " + path.string());
    return status;
}

std::int64_t allocatedBytes(const fs::path& path)
{
    return static_cast<std::int64_t>(statOf(path).st_blocks) * 512;
}

int openDescriptorCount()
{
    int count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd"))
        ++count;
    return count;
}

} // namespace vexo::test
