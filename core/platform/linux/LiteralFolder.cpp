#include "core/platform/LiteralFolder.h"

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vexo {
namespace {

// O_PATH: the folder is only ever a base for *at calls, which needs search
// permission on the way but not read permission on the folder itself. With
// O_NOFOLLOW and without O_DIRECTORY a link opens as the link itself, so one
// fstat of the descriptor tells a link from a folder, with no second look
// by name that a swap in between could mislead.
constexpr int entryFlags = O_PATH | O_NOFOLLOW | O_CLOEXEC;

class LinkOnPathCategory final : public std::error_category {
public:
    const char* name() const noexcept override { return "vexo.path"; }
    std::string message(int) const override { return "A folder on the way is a symbolic link."; }
};

std::error_code errnoCode(int error)
{
    return std::error_code(error, std::generic_category());
}

} // namespace

std::error_code linkOnPathError()
{
    static const LinkOnPathCategory category;
    return std::error_code(1, category);
}

LiteralFolder LiteralFolder::open(const std::string& path, Missing missing)
{
    if (path.empty() || path.front() != '/')
        return failure(errnoCode(EINVAL));
    const int rootFd = ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (rootFd < 0)
        return failure(errnoCode(errno));
    LiteralFolder folder(rootFd, {});
    std::size_t start = 1;
    while (start < path.size() && folder.isOpen()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        const std::string component = path.substr(start, end - start);
        start = end + 1;
        if (component.empty() || component == ".")
            continue;
        folder = folder.subfolder(component, missing);
    }
    return folder;
}

LiteralFolder::LiteralFolder(LiteralFolder&& other) noexcept
    : fd_(std::exchange(other.fd_, -1))
    , error_(other.error_)
{
}

LiteralFolder& LiteralFolder::operator=(LiteralFolder&& other) noexcept
{
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        error_ = other.error_;
    }
    return *this;
}

LiteralFolder::~LiteralFolder()
{
    if (fd_ >= 0)
        ::close(fd_);
}

LiteralFolder LiteralFolder::subfolder(const std::string& name, Missing missing) const
{
    if (!isOpen())
        return failure(error_);
    // ".." would climb out of a folder that may have been moved meanwhile.
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos)
        return failure(errnoCode(EINVAL));
    int fd = ::openat(fd_, name.c_str(), entryFlags);
    if (fd < 0 && errno == ENOENT && missing == Missing::create) {
        if (::mkdirat(fd_, name.c_str(), 0700) != 0 && errno != EEXIST)
            return failure(errnoCode(errno));
        fd = ::openat(fd_, name.c_str(), entryFlags);
    }
    if (fd < 0)
        return failure(errnoCode(errno));
    LiteralFolder entry(fd, {});
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return failure(errnoCode(errno));
    if (S_ISLNK(st.st_mode))
        return failure(linkOnPathError());
    if (!S_ISDIR(st.st_mode))
        return failure(errnoCode(ENOTDIR));
    return entry;
}

bool LiteralFolder::holds(const std::string& name) const
{
    struct stat st {};
    return isOpen() && ::fstatat(fd_, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

ItemLocation ItemLocation::of(const std::string& path)
{
    std::string trimmed = path;
    while (trimmed.size() > 1 && trimmed.back() == '/')
        trimmed.pop_back();
    const std::size_t slash = trimmed.rfind('/');
    if (slash == std::string::npos)
        return {};
    std::string name = trimmed.substr(slash + 1);
    if (name.empty() || name == "." || name == "..")
        return {};
    return { slash == 0 ? std::string("/") : trimmed.substr(0, slash), std::move(name) };
}

} // namespace vexo
