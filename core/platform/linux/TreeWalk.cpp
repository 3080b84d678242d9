#include "core/platform/TreeWalk.h"

#include "core/platform/linux/FolderSteps.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vexo {

using foldersteps::fillValues;
using foldersteps::isDotOrDotDot;
using foldersteps::isMountPointAtTop;
using foldersteps::isMountPointBelow;
using foldersteps::MountPlace;
using foldersteps::mountPlaceOf;
using foldersteps::openFolderAt;
using foldersteps::withoutTrailingSlashes;

struct TreeWalk::Level {
    DIR* stream = nullptr;
    int descriptor = -1;
    std::string name; // the folder's name within its parent; empty for the walked folder
    MountPlace place;
};

std::optional<FileValues> readFileValues(const std::string& path)
{
    struct stat status { };
    if (::fstatat(AT_FDCWD, withoutTrailingSlashes(path).c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0)
        return std::nullopt;
    FileValues values;
    fillValues(status, values);
    return values;
}

bool isFolderFollowingLinks(const std::string& path)
{
    struct stat status { };
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

FolderListing listFolder(const std::string& folder, std::size_t maximumNames)
{
    FolderListing listing;
    constexpr int flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
    int descriptor = ::open(folder.c_str(), flags | O_NOATIME);
    if (descriptor < 0 && errno == EPERM)
        descriptor = ::open(folder.c_str(), flags);
    if (descriptor < 0) {
        listing.error = errno;
        return listing;
    }
    DIR* stream = ::fdopendir(descriptor);
    if (stream == nullptr) {
        listing.error = errno;
        ::close(descriptor);
        return listing;
    }
    while (listing.names.size() < maximumNames) {
        errno = 0;
        const struct dirent* found = ::readdir(stream);
        if (found == nullptr) {
            listing.error = errno;
            break;
        }
        if (!isDotOrDotDot(found->d_name))
            listing.names.emplace_back(found->d_name);
    }
    ::closedir(stream);
    return listing;
}

TreeWalk::TreeWalk(const std::string& folder)
    : rootPath_(withoutTrailingSlashes(folder))
{
    const int descriptor = openFolderAt(AT_FDCWD, rootPath_.c_str());
    if (descriptor < 0) {
        openError_ = errno;
        return;
    }
    const std::optional<MountPlace> place = mountPlaceOf(descriptor);
    if (!place) {
        openError_ = errno;
        ::close(descriptor);
        return;
    }
    if (isMountPointAtTop(descriptor, *place)) {
        ::close(descriptor);
        ++mountPoints_;
        isOpen_ = true; // open, with nothing to walk
        return;
    }
    DIR* stream = ::fdopendir(descriptor);
    if (stream == nullptr) {
        openError_ = errno;
        ::close(descriptor);
        return;
    }
    levels_.reserve(16);
    levels_.emplace_back();
    levels_[0].stream = stream;
    levels_[0].descriptor = descriptor;
    levels_[0].place = *place;
    depth_ = 1;
    isOpen_ = true;
}

TreeWalk::~TreeWalk()
{
    while (depth_ > 0)
        closeTop();
}

void TreeWalk::closeTop()
{
    --depth_;
    ::closedir(levels_[depth_].stream); // also closes the descriptor
    levels_[depth_].stream = nullptr;
    levels_[depth_].descriptor = -1;
}

bool TreeWalk::descend()
{
    // currentName_ still points into the parent stream's buffer: nothing has
    // been read from that stream since the entry was returned.
    const Level& parent = levels_[depth_ - 1];
    const int descriptor = openFolderAt(parent.descriptor, currentName_.data());
    if (descriptor < 0) {
        ++unreadable_;
        return false;
    }
    // Looked at on the open folder itself, so a mount made after the entry was
    // read is still seen.
    const std::optional<MountPlace> place = mountPlaceOf(descriptor);
    if (!place) {
        ::close(descriptor);
        ++unreadable_;
        return false;
    }
    if (isMountPointBelow(parent.place, *place)) {
        ::close(descriptor);
        ++mountPoints_;
        return false;
    }
    DIR* stream = ::fdopendir(descriptor);
    if (stream == nullptr) {
        ::close(descriptor);
        ++unreadable_;
        return false;
    }
    if (levels_.size() == depth_)
        levels_.emplace_back();
    Level& level = levels_[depth_];
    level.stream = stream;
    level.descriptor = descriptor;
    level.name.assign(currentName_);
    level.place = *place;
    ++depth_;
    return true;
}

bool TreeWalk::next(TreeEntry& entry)
{
    if (pendingDescent_) {
        pendingDescent_ = false;
        descend();
    }
    while (depth_ > 0) {
        Level& level = levels_[depth_ - 1];
        errno = 0;
        const struct dirent* found = ::readdir(level.stream);
        if (found == nullptr) {
            // A listing that breaks off midway leaves the rest of the folder unread.
            if (errno != 0)
                ++unreadable_;
            closeTop();
            continue;
        }
        const char* name = found->d_name;
        if (isDotOrDotDot(name))
            continue;

        entry.name = std::string_view(name);
        entry.depth = static_cast<int>(depth_);
        struct stat status { };
        if (::fstatat(level.descriptor, name, &status, AT_SYMLINK_NOFOLLOW) != 0) {
            ++unreadable_;
            entry.hasValues = false;
            entry.values = FileValues {};
        } else {
            entry.hasValues = true;
            fillValues(status, entry.values);
            pendingDescent_ = entry.values.kind == FileKind::directory;
        }
        currentName_ = entry.name;
        return true;
    }
    return false;
}

std::string TreeWalk::currentPath() const
{
    std::string path = rootPath_;
    if (path.empty())
        return path;
    for (std::size_t index = 1; index < depth_; ++index) {
        if (path.back() != '/')
            path += '/';
        path += levels_[index].name;
    }
    if (path.back() != '/')
        path += '/';
    path += currentName_;
    return path;
}

} // namespace vexo
