#include "core/platform/Trash.h"
#include "core/platform/LiteralFolder.h"
#include "core/platform/MountPoints.h"
#include "core/platform/linux/FolderSteps.h"
#include "core/platform/linux/WriteAll.h"

#include <cerrno>
#include <cstdio>
#include <ctime>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vexo {
namespace {

// Enough for any real clash; past it something is wrong with the Trash.
constexpr int maxNameAttempts = 10000;

std::error_code errorCode(int error)
{
    return std::error_code(error, std::generic_category());
}

// "report.pdf" becomes "report.2.pdf", "report.3.pdf", ...; a leading dot
// does not start an extension.
std::string candidateName(const std::string& name, int attempt)
{
    if (attempt == 1)
        return name;
    const std::size_t dot = name.rfind('.');
    // Appended rather than `"." + ...`: GCC 12 misreads that form as an
    // overlapping copy in optimised builds (-Wrestrict).
    std::string number = ".";
    number += std::to_string(attempt);
    if (dot == std::string::npos || dot == 0)
        return name + number;
    return name.substr(0, dot) + number + name.substr(dot);
}

std::string localDate(std::chrono::system_clock::time_point time)
{
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm parts {};
    ::localtime_r(&seconds, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &parts);
    return text;
}

// rename that never replaces what is already at the destination.
int renameNoReplace(int fromFolderFd, const std::string& fromName, int toFolderFd, const std::string& toName)
{
    if (::renameat2(fromFolderFd, fromName.c_str(), toFolderFd, toName.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // The file system cannot promise no-replace; check first (the info file
    // already reserves the name against other well-behaved programs).
    struct stat st {};
    if (::fstatat(toFolderFd, toName.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0)
        return EEXIST;
    if (::renameat(fromFolderFd, fromName.c_str(), toFolderFd, toName.c_str()) == 0)
        return 0;
    return errno;
}

} // namespace

std::string trashInfoEncodedPath(const std::string& path)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(path.size());
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        const bool isPlain = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9')
            || byte == '-' || byte == '.' || byte == '_' || byte == '~' || byte == '/';
        if (isPlain) {
            encoded += c;
        } else {
            encoded += '%';
            encoded += hex[byte >> 4];
            encoded += hex[byte & 0x0F];
        }
    }
    return encoded;
}

std::error_code moveToTrash(const std::string& path, const std::string& trashFolder,
    std::chrono::system_clock::time_point deletedAt)
{
    const ItemLocation item = ItemLocation::of(path);
    if (!item.isValid())
        return errorCode(EINVAL);
    const LiteralFolder source = LiteralFolder::open(item.folder);
    if (!source.isOpen())
        return source.error();
    const std::optional<foldersteps::MountPlace> folderPlace = foldersteps::mountPlaceOf(source.fd());
    const std::optional<foldersteps::MountPlace> itemPlace = foldersteps::mountPlaceOf(source.fd(), item.name.c_str());
    if (!folderPlace || !itemPlace)
        return errorCode(errno);
    // The system would refuse to move it (EBUSY); this says why.
    if (foldersteps::isMountPointBelow(*folderPlace, *itemPlace))
        return mountPointError();

    const LiteralFolder trash = LiteralFolder::open(trashFolder, LiteralFolder::Missing::create);
    const LiteralFolder files = trash.subfolder("files", LiteralFolder::Missing::create);
    if (!files.isOpen())
        return files.error();
    const LiteralFolder info = trash.subfolder("info", LiteralFolder::Missing::create);
    if (!info.isOpen())
        return info.error();
    const std::string& name = item.name;

    const std::string contents
        = "[Trash Info]\nPath=" + trashInfoEncodedPath(item.path()) + "\nDeletionDate=" + localDate(deletedAt) + "\n";

    for (int attempt = 1; attempt <= maxNameAttempts; ++attempt) {
        const std::string trashName = candidateName(name, attempt);
        const std::string infoName = trashName + ".trashinfo";
        // Creating the info file exclusively reserves the name.
        const int infoFd
            = ::openat(info.fd(), infoName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (infoFd < 0) {
            if (errno == EEXIST)
                continue;
            return errorCode(errno);
        }
        const bool isWritten = posix::writeAll(infoFd, contents);
        const int writeError = errno;
        if (::close(infoFd) != 0 || !isWritten) {
            const int error = isWritten ? errno : writeError;
            ::unlinkat(info.fd(), infoName.c_str(), 0);
            return errorCode(error);
        }

        const int moveError = renameNoReplace(source.fd(), name, files.fd(), trashName);
        if (moveError == 0)
            return {};
        ::unlinkat(info.fd(), infoName.c_str(), 0);
        if (moveError != EEXIST)
            return errorCode(moveError);
        // A stray entry in files/ without its info file holds this name.
    }
    return errorCode(EEXIST);
}

std::error_code removeTrashInfo(const std::string& trashFolder, const std::string& trashName)
{
    if (trashName.empty() || trashName == "." || trashName == ".." || trashName.find('/') != std::string::npos)
        return errorCode(EINVAL);
    const LiteralFolder info = LiteralFolder::open(trashFolder).subfolder("info");
    if (!info.isOpen())
        return info.error() == std::errc::no_such_file_or_directory ? std::error_code() : info.error();
    const std::string infoName = trashName + ".trashinfo";
    if (::unlinkat(info.fd(), infoName.c_str(), 0) != 0 && errno != ENOENT)
        return errorCode(errno);
    return {};
}

} // namespace vexo
