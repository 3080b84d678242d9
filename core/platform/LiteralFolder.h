#pragma once

#include <string>
#include <system_error>

namespace vexo {

// The error for a symbolic link met on a path that was already resolved to
// its real location: the tree changed after the check, so whatever was to be
// done there is given up rather than done elsewhere.
std::error_code linkOnPathError();

// A folder opened from "/" one component at a time, each with
// openat(O_NOFOLLOW) relative to the one before and checked to be a folder,
// so no symbolic link is followed anywhere on the way. Its descriptor
// (O_PATH) is the base for the *at calls that act inside it, and keeps naming
// the same folder even when the path is swapped for a link afterwards.
class LiteralFolder {
public:
    enum class Missing {
        fail, // a missing folder fails with ENOENT
        create, // missing folders are made, private to the user (0700)
    };

    // Opens the folder at `path`, an absolute real path (a relative path or a
    // ".." component fails with EINVAL). A link met on the way, the last
    // component included, fails with linkOnPathError(); a file with ENOTDIR.
    static LiteralFolder open(const std::string& path, Missing missing = Missing::fail);

    LiteralFolder(LiteralFolder&& other) noexcept;
    LiteralFolder& operator=(LiteralFolder&& other) noexcept;
    LiteralFolder(const LiteralFolder&) = delete;
    LiteralFolder& operator=(const LiteralFolder&) = delete;
    ~LiteralFolder();

    // Opens the folder `name` (one component) inside this one the same way.
    LiteralFolder subfolder(const std::string& name, Missing missing = Missing::fail) const;

    // Whether something (a link included) is at `name` inside this folder.
    bool holds(const std::string& name) const;

    bool isOpen() const { return fd_ >= 0; }
    // -1 when the folder could not be opened.
    int fd() const { return fd_; }
    // Why the folder could not be opened; empty when it is open.
    const std::error_code& error() const { return error_; }

private:
    LiteralFolder(int fd, std::error_code error) : fd_(fd), error_(error) {}
    static LiteralFolder failure(std::error_code error) { return LiteralFolder(-1, error); }

    int fd_ = -1;
    std::error_code error_;
};

// An item's path split into its folder and its own name: "/a/b/" gives "/a"
// and "b". Empty when there is no such name ("/", a name of "." or "..", or a
// relative path).
struct ItemLocation {
    std::string folder;
    std::string name;

    static ItemLocation of(const std::string& path);
    bool isValid() const { return !name.empty(); }
    // The folder and the name joined again.
    std::string path() const { return folder == "/" ? "/" + name : folder + "/" + name; }
};

} // namespace vexo
