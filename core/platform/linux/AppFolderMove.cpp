// Moving the program's files from the folders earlier versions used. Nothing
// is ever replaced: renames refuse an existing name (RENAME_NOREPLACE), and a
// name found in both folders keeps the newer entry while the older one is
// kept beside it under another name.
#include "core/platform/AppPaths.h"

#include "core/platform/Descriptor.h"
#include "core/platform/PathLookup.h"
#include "core/platform/linux/FolderSteps.h"
#include "core/platform/linux/WriteAll.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace vexo::AppPaths {
namespace {

using foldersteps::withoutTrailingSlashes;

std::vector<std::string> entryNames(int folder)
{
    std::vector<std::string> names;
    const int listed = ::dup(folder);
    if (listed < 0)
        return names;
    DIR* stream = ::fdopendir(listed);
    if (stream == nullptr) {
        ::close(listed);
        return names;
    }
    // The copy shares its offset with `folder`, which an earlier listing moved.
    ::rewinddir(stream);
    while (const dirent* entry = ::readdir(stream)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    ::closedir(stream);
    std::sort(names.begin(), names.end());
    return names;
}

bool exists(int folder, const std::string& name)
{
    struct stat info { };
    return ::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
}

// A rename that never replaces. File systems without RENAME_NOREPLACE get a
// test first, which leaves only a tiny window on a folder of our own.
int renameNoReplace(int fromFolder, const std::string& fromName, int toFolder, const std::string& toName)
{
    if (::renameat2(fromFolder, fromName.c_str(), toFolder, toName.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL)
        return errno;
    if (exists(toFolder, toName))
        return EEXIST;
    return ::renameat(fromFolder, fromName.c_str(), toFolder, toName.c_str()) == 0 ? 0 : errno;
}

// Copies a regular file to another file system under `toName`, with its mode
// and dates, through a temporary name, then removes the original.
int copyAcross(int fromFolder, const std::string& fromName, int toFolder, const std::string& toName)
{
    struct stat info { };
    if (::fstatat(fromFolder, fromName.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return errno;
    if (!S_ISREG(info.st_mode))
        return EXDEV;
    posix::Descriptor source(::openat(fromFolder, fromName.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (source.get() < 0)
        return errno;
    const std::string partial = "." + toName + ".moving";
    posix::Descriptor copy(
        ::openat(toFolder, partial.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (copy.get() < 0)
        return errno;
    int error = 0;
    char buffer[65536];
    for (;;) {
        const ssize_t count = ::read(source.get(), buffer, sizeof buffer);
        if (count == 0)
            break;
        if (count < 0) {
            if (errno == EINTR)
                continue;
            error = errno;
            break;
        }
        if (!posix::writeAll(copy.get(), std::string_view(buffer, static_cast<std::size_t>(count)))) {
            error = errno;
            break;
        }
    }
    const timespec dates[2] = { info.st_atim, info.st_mtim };
    if (error == 0 && (::fchmod(copy.get(), info.st_mode & 07777) != 0 || ::futimens(copy.get(), dates) != 0))
        error = errno;
    if (error == 0 && ::fsync(copy.get()) != 0)
        error = errno;
    if (error == 0)
        error = renameNoReplace(toFolder, partial, toFolder, toName);
    if (error != 0) {
        ::unlinkat(toFolder, partial.c_str(), 0);
        return error;
    }
    ::unlinkat(fromFolder, fromName.c_str(), 0);
    return 0;
}

// Whether two regular files hold the same bytes with the same modification
// time: the copy of a move that was cut short after its rename, with the
// original not yet removed.
bool isFinishedCopy(int fromFolder, int toFolder, const std::string& name)
{
    struct stat source { };
    struct stat copy { };
    if (::fstatat(fromFolder, name.c_str(), &source, AT_SYMLINK_NOFOLLOW) != 0
        || ::fstatat(toFolder, name.c_str(), &copy, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(source.st_mode)
        || !S_ISREG(copy.st_mode) || source.st_size != copy.st_size || source.st_mtim.tv_sec != copy.st_mtim.tv_sec
        || source.st_mtim.tv_nsec != copy.st_mtim.tv_nsec
        || (source.st_dev == copy.st_dev && source.st_ino == copy.st_ino))
        return false;
    posix::Descriptor left(::openat(fromFolder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    posix::Descriptor right(::openat(toFolder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (left.get() < 0 || right.get() < 0)
        return false;
    char leftBuffer[65536];
    char rightBuffer[65536];
    for (;;) {
        const ssize_t count = ::read(left.get(), leftBuffer, sizeof leftBuffer);
        if (count < 0)
            return false;
        ssize_t got = 0;
        while (got < count) {
            const ssize_t more = ::read(right.get(), rightBuffer + got, static_cast<std::size_t>(count - got));
            if (more <= 0)
                return false;
            got += more;
        }
        if (count == 0)
            return ::read(right.get(), rightBuffer, 1) == 0;
        if (std::memcmp(leftBuffer, rightBuffer, static_cast<std::size_t>(count)) != 0)
            return false;
    }
}

// Our own traces of a move or a lock that hold nothing: partial copies
// (".<name>.moving") left by a move cut short, and empty lock files.
bool isOwnTrace(const std::string& name)
{
    return name.size() > 1 && name.front() == '.' && (name.ends_with(".moving") || name.ends_with(".lock"));
}

// Removes the traces named `suffix` that are regular files. A move cut short
// across file systems leaves a partial copy under its temporary name, the
// original still in place: the copy goes, so the move starts again. Empty
// lock files of the earlier folder go rather than move.
void removeTraces(int folder, const char* suffix)
{
    for (const std::string& name : entryNames(folder)) {
        struct stat info { };
        if (isOwnTrace(name) && name.ends_with(suffix)
            && ::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode)
            && (info.st_size == 0 || name.ends_with(".moving")))
            ::unlinkat(folder, name.c_str(), 0);
    }
}

int moveEntry(int fromFolder, const std::string& fromName, int toFolder, const std::string& toName)
{
    const int error = renameNoReplace(fromFolder, fromName, toFolder, toName);
    return error == EXDEV ? copyAcross(fromFolder, fromName, toFolder, toName) : error;
}

// "history.json" becomes "history-older.json", then "history-older-2.json"
// and so on, whichever is free first.
std::string freeOlderName(int folder, const std::string& name)
{
    const std::size_t dot = name.rfind('.');
    const bool hasExtension = dot != std::string::npos && dot > 0;
    const std::string stem = hasExtension ? name.substr(0, dot) : name;
    const std::string extension = hasExtension ? name.substr(dot) : std::string();
    for (int number = 1;; ++number) {
        std::string candidate = stem + "-older";
        if (number != 1)
            candidate.append("-").append(std::to_string(number));
        candidate.append(extension);
        if (!exists(folder, candidate))
            return candidate;
    }
}

bool isNewer(const struct stat& left, const struct stat& right)
{
    if (left.st_mtim.tv_sec != right.st_mtim.tv_sec)
        return left.st_mtim.tv_sec > right.st_mtim.tv_sec;
    return left.st_mtim.tv_nsec > right.st_mtim.tv_nsec;
}

std::string joined(const std::string& folder, const std::string& name)
{
    return folder.empty() || folder.back() != '/' ? folder + "/" + name : folder + name;
}

void moveOne(int from, int to, const std::string& fromPath, const std::string& toPath, const std::string& name,
    FolderMove& result)
{
    const auto stayed = [&](int error) {
        result.problems.push_back("“" + joined(fromPath, name) + "” stayed where it was: " + posix::errorText(error));
    };
    int error = moveEntry(from, name, to, name);
    if (error == 0) {
        ++result.moved;
        return;
    }
    if (error != EEXIST && error != ENOTEMPTY) {
        stayed(error);
        return;
    }
    if (isFinishedCopy(from, to, name)) {
        // The copy is in place already; only the original was left to remove.
        if (::unlinkat(from, name.c_str(), 0) != 0) {
            stayed(errno);
            return;
        }
        ++result.moved;
        return;
    }

    struct stat moving { };
    struct stat there { };
    if (::fstatat(from, name.c_str(), &moving, AT_SYMLINK_NOFOLLOW) != 0
        || ::fstatat(to, name.c_str(), &there, AT_SYMLINK_NOFOLLOW) != 0) {
        stayed(errno);
        return;
    }
    const std::string older = freeOlderName(to, name);
    if (isNewer(moving, there)) {
        // The one already in place steps aside first; if it cannot, nothing moves.
        if ((error = renameNoReplace(to, name, to, older)) != 0) {
            stayed(error);
            return;
        }
        if ((error = moveEntry(from, name, to, name)) != 0) {
            stayed(error);
            return;
        }
    } else if ((error = moveEntry(from, name, to, older)) != 0) {
        stayed(error);
        return;
    }
    ++result.moved;
    result.keptAside.emplace_back(joined(toPath, older), joined(toPath, name));
}

// Removes `path` and then each parent while empty, stopping below `stopAt`.
void removeEmptyFolders(std::string path, const std::string& stopAt)
{
    while (path.size() > stopAt.size() + 1 && path.starts_with(stopAt) && path[stopAt.size()] == '/') {
        if (::rmdir(path.c_str()) != 0)
            return;
        path.erase(path.rfind('/'));
    }
}

} // namespace

FolderMove moveFolderContents(const std::string& from, const std::string& to, const std::string& stopAt)
{
    FolderMove result;
    struct stat info { };
    if (::lstat(from.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return result;
    if (!createDirectory(to)) {
        result.problems.push_back("“" + to + "” could not be made.");
        return result;
    }
    {
        posix::Descriptor source(::open(from.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        posix::Descriptor target(::open(to.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (source.get() < 0 || target.get() < 0) {
            result.problems.push_back(
                "“" + (source.get() < 0 ? from : to) + "” could not be opened: " + posix::errorText(errno));
            return result;
        }
        // The same folder under two names (a link, or a base folder pointing
        // back at the earlier place): nothing is to move, and renaming its
        // files beside themselves would hide them from the program.
        struct stat sourceInfo { };
        struct stat targetInfo { };
        if (::fstat(source.get(), &sourceInfo) != 0 || ::fstat(target.get(), &targetInfo) != 0) {
            result.problems.push_back("“" + from + "” could not be examined: " + posix::errorText(errno));
            return result;
        }
        if (sourceInfo.st_dev == targetInfo.st_dev && sourceInfo.st_ino == targetInfo.st_ino) {
            result.isSameFolder = true;
            return result;
        }
        removeTraces(target.get(), ".moving");
        removeTraces(source.get(), ".lock");
        // The new folder may lie inside the earlier one (a base folder set
        // to it): the entry that holds it stays where it is.
        const std::string realFrom = realPath(from).value_or(std::string());
        const std::string realTo = realPath(to).value_or(std::string());
        for (const std::string& name : entryNames(source.get())) {
            const std::string realEntry = realFrom + "/" + name;
            if (isOwnTrace(name) || (!realFrom.empty() && (realTo == realEntry || realTo.starts_with(realEntry + "/"))))
                continue;
            moveOne(source.get(), target.get(), from, to, name, result);
        }
    }
    removeEmptyFolders(withoutTrailingSlashes(from), withoutTrailingSlashes(stopAt));
    return result;
}

} // namespace vexo::AppPaths
