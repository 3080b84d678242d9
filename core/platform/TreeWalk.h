#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vexo {

// What a walk can tell about one file without opening it.
enum class FileKind { directory, regularFile, symbolicLink, other };

// The values read for one file, never following a symbolic link. A plain value:
// copying it is cheap and it holds no handle.
struct FileValues {
    FileKind kind = FileKind::other;
    std::int64_t allocatedBytes = 0; // blocks actually allocated, in bytes
    std::int64_t logicalBytes = 0;
    std::int64_t linkCount = 0;
    // Set only where the file system can tell that blocks are shared with
    // another file (clones); ext4 cannot, so it stays false here.
    bool maySharedContent = false;
    std::chrono::system_clock::time_point modifiedAt {};
    std::chrono::system_clock::time_point accessedAt {};
};

// Reads the values of the file at `path` itself (a link is described, not
// followed). Absent when the file cannot be examined.
std::optional<FileValues> readFileValues(const std::string& path);

// True when `path` is a folder, following a link at the path itself.
bool isFolderFollowingLinks(const std::string& path);

// The names of a folder's direct children in listing order (hidden names
// included, "." and ".." not), at most `maximumNames` of them. A link at the
// folder itself is followed. `error` is an errno value when the folder could
// not be listed, or broke off midway (then `names` holds what was read).
struct FolderListing {
    std::vector<std::string> names;
    int error = 0;
};
FolderListing listFolder(const std::string& folder, std::size_t maximumNames);

// One entry met by a walk.
struct TreeEntry {
    // The entry's name; valid only until the walk's next call to next().
    std::string_view name;
    // 1 for a direct child of the walked folder, 2 below that, and so on.
    int depth = 0;
    // False when the entry was listed but its values could not be read; such an
    // entry is already counted in the walk's unreadableCount().
    bool hasValues = false;
    FileValues values;
};

// A depth-first walk of one folder tree, one entry per call, parents before
// their contents. Every step is relative to an open folder descriptor and no
// symbolic link is ever followed, neither at the top nor below it. A folder
// that cannot be opened or read is counted and the walk goes on with the rest.
// A mount point is never entered, whatever is mounted there (another disk, or
// a bind mount of a folder of this one), the walked folder itself included:
// it is listed as an entry, counted in mountPointCount(), and nothing below it
// is met.
// The walk reads the tree only: folders are opened without updating their
// access time where the system allows it.
//
// One walk holds one open descriptor per folder level it is inside. Walks share
// nothing, so several may run at once on different threads; one walk is used by
// one thread at a time.
class TreeWalk {
public:
    // Opens `folder` (which must be a folder, not a link to one).
    explicit TreeWalk(const std::string& folder);
    ~TreeWalk();
    TreeWalk(const TreeWalk&) = delete;
    TreeWalk& operator=(const TreeWalk&) = delete;

    // False when the folder itself could not be opened; openError() says why
    // (an errno value). Such a walk yields no entries.
    bool isOpen() const { return isOpen_; }
    int openError() const { return openError_; }

    // Moves to the next entry and fills `entry`; false when the walk is over.
    // A folder entry is descended into on the following call.
    bool next(TreeEntry& entry);

    // Folders that could not be opened or read to the end, plus entries whose
    // values could not be read.
    std::int64_t unreadableCount() const { return unreadable_; }

    // Mount points met and not entered, the walked folder itself included.
    std::int64_t mountPointCount() const { return mountPoints_; }

    // The full path of the entry last returned by next(). Built on request, so
    // walks that only sum sizes pay nothing for it.
    std::string currentPath() const;

private:
    struct Level;

    bool descend();
    void closeTop();

    std::string rootPath_;
    std::vector<Level> levels_; // reused across the walk, so folder names keep their capacity
    std::size_t depth_ = 0; // number of live entries in levels_
    std::string_view currentName_;
    bool pendingDescent_ = false;
    bool isOpen_ = false;
    int openError_ = 0;
    std::int64_t unreadable_ = 0;
    std::int64_t mountPoints_ = 0;
};

} // namespace vexo
