#include "core/engine/admin/PrivilegedRemoval.h"

#include "core/engine/clean/EnginePlan.h"
#include "core/platform/Descriptor.h"
#include "core/platform/ReadWholeFile.h"
#include "core/platform/Sha256.h"
#include "core/platform/TrustedFile.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fnmatch.h>
#include <openssl/rand.h>
#include <random>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace vexo::PrivilegedRemoval {

namespace {

constexpr const char* partialListName = ".paths.txt.partial";

} // namespace

bool isPermitted(std::string_view path, const std::vector<std::string>& roots)
{
    if (path.empty() || path.front() != '/')
        return false;
    if (path.find_first_of(std::string_view("\n\r\0\v\f", 5)) != std::string_view::npos)
        return false;
    // The status reader also ends a line at NEL, LINE SEPARATOR and PARAGRAPH
    // SEPARATOR: a name holding one would make the helper's line for it read as
    // a status for another path.
    for (std::string_view lineBreak : { "\xc2\x85", "\xe2\x80\xa8", "\xe2\x80\xa9" }) {
        if (path.find(lineBreak) != std::string_view::npos)
            return false;
    }
    for (const std::string& root : roots) {
        if (isFilePattern(root)) {
            if (::fnmatch(root.c_str(), std::string(path).c_str(), FNM_PATHNAME | FNM_PERIOD) == 0)
                return true;
            continue;
        }
        if (path.size() <= root.size() + 1 || path.compare(0, root.size(), root) != 0 || path[root.size()] != '/')
            continue;
        std::string_view remainder = path.substr(root.size() + 1);
        if (remainder == "." || remainder == ".." || remainder.find('/') != std::string_view::npos)
            continue;
        return true;
    }
    return false;
}

std::vector<Entry> entries(const std::vector<EnginePlanItem>& from, const std::vector<std::string>& roots)
{
    std::vector<Entry> result;
    for (const EnginePlanItem& item : from) {
        if (isPermitted(item.url, roots))
            result.push_back({ item.url, item.byteCount, item.fileCount });
    }
    return result;
}

std::string listBody(const std::vector<std::string>& paths)
{
    std::string body;
    for (const std::string& path : paths) {
        body += path;
        body += '\n';
    }
    return body;
}

std::string digest(std::string_view text)
{
    return sha256Hex(text);
}

bool isCurrentHelperFile(const std::string& path, uid_t owner)
{
    const TrustedFileRead file = readTrustedFile(path, owner, helperSizeLimit);
    return file.bytes && file.bytes->find(helperMarkInFile) != std::string::npos;
}

std::string helperFileDigest(const std::string& path)
{
    // The build folder's helper may be large (debugging information), and
    // anyone who can write there could change it: what counts is the copy
    // root makes, checked against this digest of the bytes read here.
    const FileRead read = readRegularFile(path, helperSizeLimit, LinkAtPath::refused);
    if (!read.bytes || read.bytes->find(helperMarkInFile) == std::string::npos)
        return {};
    return sha256Hex(*read.bytes);
}

std::string helperCopyScript()
{
    // The copy's folder is new, private to root and made by mktemp, so
    // nobody can change the copy between the check and the run.
    return R"(#!/bin/sh
helper=$1
expected=$2
shift 2
folder=$(/bin/mktemp -d /tmp/VexoCleanerHelper-XXXXXXXXXX) || exit 73
copy=$folder/remove-system-items
actual=
if /bin/cat -- "$helper" > "$copy" 2>/dev/null; then
  actual=$(/usr/bin/sha256sum < "$copy")
  actual=${actual%% *}
fi
if [ -z "$expected" ] || [ "$actual" != "$expected" ]; then
  /bin/rm -f -- "$copy"
  /bin/rmdir -- "$folder"
  echo "The administrator helper changed before it could run, so nothing was removed. Please try again." >&2
  exit 73
fi
/bin/chmod 0700 "$copy"
"$copy" "$@"
status=$?
/bin/rm -f -- "$copy"
/bin/rmdir -- "$folder"
exit $status
)";
}

std::string newWorkingFolderName()
{
    std::array<unsigned char, 16> bytes {};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        std::random_device device;
        for (unsigned char& byte : bytes)
            byte = static_cast<unsigned char>(device() & 0xff);
    }
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0f) | 0x40); // version 4
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3f) | 0x80); // RFC 4122 variant
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string name = "VexoCleanerAdmin-";
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10)
            name += '-';
        name += hex[bytes[i] >> 4];
        name += hex[bytes[i] & 0x0f];
    }
    return name;
}

std::optional<std::string> makeWorkingFolder(const std::string& path)
{
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) {
        std::error_code error;
        std::filesystem::create_directories(parent, error);
        if (error)
            return error.message();
    }
    // Exclusive: an existing folder, file or link at the path fails here.
    if (::mkdir(path.c_str(), 0700) != 0)
        return posix::errorText(errno);

    posix::Descriptor folder(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    std::optional<std::string> problem;
    struct stat status { };
    if (folder.get() < 0 || ::fstat(folder.get(), &status) != 0) {
        problem = posix::errorText(errno);
    } else if (status.st_uid != ::geteuid()) {
        problem = "The working folder belongs to another user.";
    } else {
        // The umask may have taken bits away; the mode must be exactly 0700.
        ::fchmod(folder.get(), 0700);
        if (::fstat(folder.get(), &status) != 0 || (status.st_mode & 07777) != 0700)
            problem = "The working folder could not be made private.";
    }
    if (problem)
        ::rmdir(path.c_str());
    return problem;
}

std::optional<std::string> writeListFile(const std::string& folder, std::string_view body)
{
    posix::Descriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (directory.get() < 0)
        return posix::errorText(errno);
    // A leftover of an earlier failed write in a folder the caller gave us.
    ::unlinkat(directory.get(), partialListName, 0);
    posix::Descriptor file(
        ::openat(directory.get(), partialListName, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (file.get() < 0)
        return posix::errorText(errno);

    std::optional<std::string> problem;
    std::size_t written = 0;
    while (written < body.size() && !problem) {
        ssize_t count = ::write(file.get(), body.data() + written, body.size() - written);
        if (count > 0)
            written += static_cast<std::size_t>(count);
        else if (count < 0 && errno != EINTR)
            problem = posix::errorText(errno);
    }
    // The mode is set before the file takes its name; a failure here is harmless.
    ::fchmod(file.get(), 0600);
    if (!problem && ::fsync(file.get()) != 0)
        problem = posix::errorText(errno);
    if (::close(file.release()) != 0 && !problem)
        problem = posix::errorText(errno);
    if (!problem
        && ::renameat(directory.get(), partialListName, directory.get(), std::string(listFileName).c_str()) != 0)
        problem = posix::errorText(errno);
    if (problem)
        ::unlinkat(directory.get(), partialListName, 0);
    return problem;
}

void removeWorkingFolder(const std::string& path)
{
    // remove_all takes a link itself away, never what it points to; a failure
    // leaves at worst a private folder behind.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

} // namespace vexo::PrivilegedRemoval
