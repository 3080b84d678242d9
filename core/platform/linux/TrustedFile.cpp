#include "core/platform/TrustedFile.h"

#include "core/platform/Descriptor.h"
#include "core/platform/ReadWholeFile.h"

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace vexo {
namespace {

// "<what>: <the system's text for error>".
std::string errorText(const std::string& what, int error)
{
    return what + ": " + posix::errorText(error);
}

// Empty when `status` belongs to root or `owner` and nobody else may write it.
std::string untrustedBecause(const struct stat& status, uid_t owner)
{
    if (status.st_uid != 0 && status.st_uid != owner)
        return "belongs to another user";
    const bool isStickyFolder = S_ISDIR(status.st_mode) && (status.st_mode & S_ISVTX) != 0;
    if (isStickyFolder)
        return {};
    if ((status.st_mode & S_IWOTH) != 0)
        return "can be changed by every user";
    if ((status.st_mode & S_IWGRP) != 0 && status.st_gid != 0)
        return "can be changed by its group";
    return {};
}

// The access control list's entries, as the kernel stores them in the
// "system.posix_acl_access" attribute: a 4-byte version, then 8 bytes each.
constexpr std::uint16_t aclUser = 0x02;
constexpr std::uint16_t aclGroupObject = 0x04;
constexpr std::uint16_t aclGroup = 0x08;
constexpr std::uint16_t aclWrite = 0x02;

// Empty when no entry of the access control list of the open `descriptor`
// (O_PATH is enough) lets anyone but root, `owner` or root's group write.
// The mask is not relied on: a later chmod could widen it again. A file
// system without such lists has none to grant anything.
std::string aclUntrustedBecause(int descriptor, const struct stat& status, uid_t owner)
{
    // As with the mode bits: in a sticky folder nobody can take others' entries.
    if (S_ISDIR(status.st_mode) && (status.st_mode & S_ISVTX) != 0)
        return {};
    // O_PATH descriptors take no xattr calls; their /proc name does.
    const std::string name = "/proc/self/fd/" + std::to_string(descriptor);
    std::array<unsigned char, 4096> bytes {};
    const ssize_t size = ::getxattr(name.c_str(), "system.posix_acl_access", bytes.data(), bytes.size());
    if (size < 0) {
        if (errno == ENODATA || errno == ENOTSUP)
            return {};
        // Too many entries to read, or no way to read them: not trusted.
        return "has an access control list that cannot be read";
    }
    for (std::size_t at = 4; at + 8 <= static_cast<std::size_t>(size); at += 8) {
        std::uint16_t tag = 0;
        std::uint16_t permissions = 0;
        std::uint32_t id = 0;
        std::memcpy(&tag, bytes.data() + at, sizeof tag);
        std::memcpy(&permissions, bytes.data() + at + 2, sizeof permissions);
        std::memcpy(&id, bytes.data() + at + 4, sizeof id);
        if ((permissions & aclWrite) == 0)
            continue;
        if (tag == aclUser && id != 0 && id != owner)
            return "can be changed by another user (access control list)";
        if ((tag == aclGroup && id != 0) || (tag == aclGroupObject && status.st_gid != 0))
            return "can be changed by a group (access control list)";
    }
    return {};
}

std::vector<std::string> componentsOf(const std::string& path)
{
    std::vector<std::string> components;
    std::size_t start = 1;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        components.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return components;
}

} // namespace

TrustedFileRead readTrustedFile(const std::string& path, uid_t owner, std::size_t limit)
{
    if (path.size() < 2 || path.front() != '/')
        return { std::nullopt, path + " is not an absolute path" };
    const std::vector<std::string> components = componentsOf(path);
    for (const std::string& component : components) {
        if (component.empty() || component == "." || component == "..")
            return { std::nullopt, path + " is not a plain absolute path" };
    }

    // One folder at a time from "/", never through a link, each checked
    // before the next is opened inside it.
    posix::Descriptor folder(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
    std::string reached = "/";
    for (std::size_t i = 0;; ++i) {
        struct stat status { };
        if (folder.get() < 0 || ::fstat(folder.get(), &status) != 0)
            return { std::nullopt, errorText(reached, errno) };
        if (const std::string why = untrustedBecause(status, owner); !why.empty())
            return { std::nullopt, reached + " " + why };
        if (const std::string why = aclUntrustedBecause(folder.get(), status, owner); !why.empty())
            return { std::nullopt, reached + " " + why };
        if (i + 1 == components.size())
            break;
        reached = reached == "/" ? "/" + components[i] : reached + "/" + components[i];
        folder.reset(::openat(folder.get(), components[i].c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    }

    // O_NONBLOCK: a pipe put in the file's place must not hold the read up.
    posix::Descriptor file(
        ::openat(folder.get(), components.back().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat status { };
    if (file.get() < 0 || ::fstat(file.get(), &status) != 0)
        return { std::nullopt, errorText(path, errno) };
    if (!S_ISREG(status.st_mode))
        return { std::nullopt, path + " is not a regular file" };
    if (const std::string why = untrustedBecause(status, owner); !why.empty())
        return { std::nullopt, path + " " + why };
    if (const std::string why = aclUntrustedBecause(file.get(), status, owner); !why.empty())
        return { std::nullopt, path + " " + why };
    if (status.st_size < 0 || static_cast<std::size_t>(status.st_size) > limit)
        return { std::nullopt, path + " is larger than expected" };

    FileRead read = readToEnd(file.get(), limit);
    if (read.error == EFBIG)
        return { std::nullopt, path + " is larger than expected" };
    if (!read.bytes)
        return { std::nullopt, errorText(path, read.error) };
    return { std::move(read.bytes), {} };
}

namespace {

// How many links the system follows in one path before it gives up (ELOOP).
constexpr int linksFollowed = 40;

// The names of `path` in order, empty ones left out.
std::deque<std::string> namesOf(const std::string& path)
{
    std::deque<std::string> names;
    for (std::string& name : componentsOf("/" + path)) {
        if (!name.empty())
            names.push_back(std::move(name));
    }
    return names;
}

std::string joinedNames(const std::vector<std::string>& names)
{
    std::string path;
    for (const std::string& name : names)
        path += "/" + name;
    return path.empty() ? std::string("/") : path;
}

std::optional<std::string> linkText(int folder, const std::string& name)
{
    std::string text(256, '\0');
    for (;;) {
        const ssize_t size = ::readlinkat(folder, name.c_str(), text.data(), text.size());
        if (size < 0)
            return std::nullopt;
        if (static_cast<std::size_t>(size) < text.size()) {
            text.resize(static_cast<std::size_t>(size));
            return text;
        }
        text.resize(text.size() * 2);
    }
}

} // namespace

TrustedFolder trustedFolder(const std::string& path, uid_t owner)
{
    if (path.empty() || path.front() != '/')
        return { std::nullopt, path + " is not an absolute path" };

    // Each folder is opened inside the one before without following a link,
    // and judged by what was opened; ".." steps back to the folder we came
    // from, as the system does once a link has been followed.
    std::vector<posix::Descriptor> folders;
    std::vector<std::string> reached;
    const auto judged = [&](posix::Descriptor folder) -> std::string {
        const std::string at = joinedNames(reached);
        struct stat status { };
        if (folder.get() < 0 || ::fstat(folder.get(), &status) != 0)
            return errorText(at, errno);
        if (std::string why = untrustedBecause(status, owner); !why.empty())
            return at + " " + why;
        if (std::string why = aclUntrustedBecause(folder.get(), status, owner); !why.empty())
            return at + " " + why;
        folders.push_back(std::move(folder));
        return {};
    };
    if (std::string why = judged(posix::Descriptor(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC))); !why.empty())
        return { std::nullopt, why };

    std::deque<std::string> names = namesOf(path);
    int links = 0;
    while (!names.empty()) {
        const std::string name = std::move(names.front());
        names.pop_front();
        if (name == ".")
            continue;
        if (name == "..") {
            if (folders.size() > 1) {
                folders.pop_back();
                reached.pop_back();
            }
            continue;
        }
        reached.push_back(name);
        const std::string at = joinedNames(reached);
        struct stat entry { };
        if (::fstatat(folders.back().get(), name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0)
            return { std::nullopt, errno == ENOENT ? at + " does not exist" : errorText(at, errno) };
        if (S_ISLNK(entry.st_mode)) {
            // Its text cannot change; only its owner (or the folder's) could
            // put another in its place, and the folder was judged already.
            if (entry.st_uid != 0 && entry.st_uid != owner)
                return { std::nullopt, at + " is a link that belongs to another user" };
            if (++links > linksFollowed)
                return { std::nullopt, errorText(at, ELOOP) };
            const std::optional<std::string> target = linkText(folders.back().get(), name);
            if (!target)
                return { std::nullopt, errorText(at, errno) };
            reached.pop_back();
            if (target->starts_with('/')) {
                folders.erase(folders.begin() + 1, folders.end());
                reached.clear();
            }
            std::deque<std::string> inserted = namesOf(*target);
            names.insert(names.begin(), inserted.begin(), inserted.end());
            continue;
        }
        if (!S_ISDIR(entry.st_mode))
            return { std::nullopt, at + " is not a folder" };
        if (std::string why = judged(posix::Descriptor(
                ::openat(folders.back().get(), name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)));
            !why.empty())
            return { std::nullopt, why };
    }

    struct stat status { };
    if (::fstat(folders.back().get(), &status) != 0)
        return { std::nullopt, errorText(joinedNames(reached), errno) };
    if (status.st_uid != owner)
        return { std::nullopt, joinedNames(reached) + " is not your own folder" };
    return { joinedNames(reached), {} };
}

} // namespace vexo
