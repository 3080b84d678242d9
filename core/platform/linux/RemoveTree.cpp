#include "core/platform/RemoveTree.h"
#include "core/platform/LiteralFolder.h"
#include "core/platform/MountPoints.h"
#include "core/platform/linux/FolderSteps.h"

#include <cerrno>
#include <cstddef>
#include <utility>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vexo {
namespace {

using foldersteps::isMountPointBelow;
using foldersteps::MountPlace;
using foldersteps::mountPlaceOf;

// Folders held open at once; deeper ones are reopened through ".." (checked
// against the device and inode seen on the way down) when the walk climbs back.
constexpr std::size_t maxOpenFolders = 32;

constexpr int folderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

struct Entry {
    std::string name;
    unsigned char type = DT_UNKNOWN;
};

struct Frame {
    std::string name; // within the parent frame's folder
    int fd = -1; // -1 once closed to bound descriptor use
    MountPlace place;
    std::vector<Entry> entries;
    std::size_t next = 0;
};

bool sameFolder(int fd, const Frame& frame)
{
    struct stat st {};
    return ::fstat(fd, &st) == 0 && st.st_dev == frame.place.device && st.st_ino == frame.place.inode;
}

std::error_code errorCode(int error)
{
    return error == 0 ? std::error_code() : std::error_code(error, std::generic_category());
}

class TreeRemover {
public:
    explicit TreeRemover(int baseFd) : baseFd_(baseFd) {}

    TreeRemover(const TreeRemover&) = delete;
    TreeRemover& operator=(const TreeRemover&) = delete;

    ~TreeRemover()
    {
        for (Frame& frame : frames_) {
            if (frame.fd >= 0)
                ::close(frame.fd);
        }
    }

    std::error_code removeFolder(const std::string& name, const MountPlace& parentPlace)
    {
        enterFolder(baseFd_, name, parentPlace, true);
        while (!frames_.empty()) {
            Frame& top = frames_.back();
            if (top.next == top.entries.size()) {
                finishFolder();
                continue;
            }
            Entry entry = std::move(top.entries[top.next++]);
            removeEntry(top.fd, top.place, entry);
        }
        return firstError_;
    }

private:
    void note(int error) { note(errorCode(error)); }
    void note(const std::error_code& error)
    {
        if (!firstError_)
            firstError_ = error;
    }

    void removeEntry(int folderFd, const MountPlace& folderPlace, const Entry& entry)
    {
        bool isFolder = entry.type == DT_DIR;
        if (entry.type == DT_UNKNOWN) {
            struct stat st {};
            if (::fstatat(folderFd, entry.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
                if (errno != ENOENT)
                    note(errno);
                return;
            }
            isFolder = S_ISDIR(st.st_mode);
        }
        if (isFolder) {
            enterFolder(folderFd, entry.name, folderPlace);
            return;
        }
        if (::unlinkat(folderFd, entry.name.c_str(), 0) != 0 && errno != ENOENT)
            note(errno);
    }

    // Opens a folder without following a link, lists it and pushes it; a
    // folder that cannot be entered is still removed when it is empty.
    void enterFolder(int parentFd, const std::string& name, const MountPlace& parentPlace, bool isItem = false)
    {
        const int fd = ::openat(parentFd, name.c_str(), folderFlags);
        if (fd < 0) {
            const int openError = errno;
            if (openError == ENOENT) {
                // Inside the tree someone else got there first; the item itself going is a failure.
                if (isItem)
                    note(ENOENT);
                return;
            }
            if (openError == ENOTDIR || openError == ELOOP) {
                // Replaced by a file or a link since it was listed: remove that instead.
                if (::unlinkat(parentFd, name.c_str(), 0) != 0 && errno != ENOENT)
                    note(errno);
                return;
            }
            if (::unlinkat(parentFd, name.c_str(), AT_REMOVEDIR) != 0 && errno != ENOENT)
                note(openError);
            return;
        }
        // Looked at on the open folder itself, so a mount made after the folder
        // was listed is still seen.
        const std::optional<MountPlace> place = mountPlaceOf(fd);
        if (!place) {
            note(errno);
            ::close(fd);
            return;
        }
        if (isMountPointBelow(parentPlace, *place)) {
            // Whatever is mounted here belongs elsewhere: not entered, not unmounted.
            ::close(fd);
            note(mountPointError());
            return;
        }
        if (place->device != parentPlace.device) {
            // Another file system that is no mount (a btrfs subvolume, say): left as it is.
            ::close(fd);
            if (::unlinkat(parentFd, name.c_str(), AT_REMOVEDIR) != 0 && errno != ENOENT)
                note(errno);
            return;
        }
        Frame frame;
        frame.name = name;
        frame.fd = fd;
        frame.place = *place;
        frame.entries = listFolder(fd);
        frames_.push_back(std::move(frame));
        ++openCount_;
        boundOpenFolders();
    }

    std::vector<Entry> listFolder(int fd)
    {
        std::vector<Entry> entries;
        const int listFd = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
        if (listFd < 0) {
            note(errno);
            return entries;
        }
        DIR* dir = ::fdopendir(listFd);
        if (dir == nullptr) {
            note(errno);
            ::close(listFd);
            return entries;
        }
        for (;;) {
            errno = 0;
            const dirent* item = ::readdir(dir);
            if (item == nullptr) {
                if (errno != 0)
                    note(errno);
                break;
            }
            const std::string name = item->d_name;
            if (name == "." || name == "..")
                continue;
            entries.push_back(Entry { name, item->d_type });
        }
        ::closedir(dir);
        return entries;
    }

    // Open folders always form the deepest part of the stack; close the
    // shallowest of them when there are too many.
    void boundOpenFolders()
    {
        for (std::size_t i = 0; openCount_ > maxOpenFolders && i + 1 < frames_.size(); ++i) {
            if (frames_[i].fd >= 0) {
                ::close(frames_[i].fd);
                frames_[i].fd = -1;
                --openCount_;
            }
        }
    }

    void finishFolder()
    {
        Frame done = std::move(frames_.back());
        frames_.pop_back();
        int parentFd = baseFd_;
        if (!frames_.empty()) {
            Frame& parent = frames_.back();
            if (parent.fd < 0)
                reopen(frames_.size() - 1, done.fd);
            parentFd = parent.fd;
        }
        if (done.fd >= 0) {
            ::close(done.fd);
            --openCount_;
        }
        if (parentFd < 0)
            return; // the error is noted; the parent's remaining entries were given up
        if (::unlinkat(parentFd, done.name.c_str(), AT_REMOVEDIR) != 0 && errno != ENOENT)
            note(errno);
    }

    // Reopens frame `index`: through ".." of its open child when it still
    // leads to the same folder, otherwise by name from the nearest open
    // ancestor. A folder that cannot be reached again is given up.
    void reopen(std::size_t index, int childFd)
    {
        Frame& frame = frames_[index];
        if (childFd >= 0) {
            const int fd = ::openat(childFd, "..", folderFlags);
            if (fd >= 0 && sameFolder(fd, frame)) {
                frame.fd = fd;
                ++openCount_;
                return;
            }
            if (fd >= 0)
                ::close(fd);
        }
        std::size_t start = index;
        while (start > 0 && frames_[start - 1].fd < 0)
            --start;
        int fd = start == 0 ? baseFd_ : frames_[start - 1].fd;
        bool ownsFd = false;
        for (std::size_t i = start; i <= index; ++i) {
            const int next = ::openat(fd, frames_[i].name.c_str(), folderFlags);
            const int openError = errno;
            if (ownsFd)
                ::close(fd);
            if (next < 0 || !sameFolder(next, frames_[i])) {
                if (next >= 0)
                    ::close(next);
                note(next < 0 ? openError : ESTALE);
                frame.next = frame.entries.size();
                return;
            }
            fd = next;
            ownsFd = true;
        }
        frame.fd = fd;
        ++openCount_;
    }

    const int baseFd_;
    std::vector<Frame> frames_;
    std::size_t openCount_ = 0;
    std::error_code firstError_;
};

} // namespace

std::error_code removeTree(const std::string& path)
{
    const ItemLocation item = ItemLocation::of(path);
    if (!item.isValid())
        return errorCode(EINVAL);
    const LiteralFolder parent = LiteralFolder::open(item.folder);
    if (!parent.isOpen())
        return parent.error();
    const int parentFd = parent.fd();
    const std::string& name = item.name;

    const std::optional<MountPlace> parentPlace = mountPlaceOf(parentFd);
    struct stat st {};
    if (!parentPlace || ::fstatat(parentFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return errorCode(errno);
    if (!S_ISDIR(st.st_mode))
        return errorCode(::unlinkat(parentFd, name.c_str(), 0) != 0 ? errno : 0);
    TreeRemover remover(parentFd);
    // A folder that is itself a mount point is not emptied either.
    return remover.removeFolder(name, *parentPlace);
}

} // namespace vexo
