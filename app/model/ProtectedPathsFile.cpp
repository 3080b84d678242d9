#include "app/model/ProtectedPathsFile.h"

#include "app/model/LockTexts.h"
#include "app/model/Texts.h"

#include "core/engine/guard/EngineGuard.h"
#include "core/platform/AppPaths.h"
#include "core/platform/FileLock.h"
#include "core/platform/ReadWholeFile.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace vexo {
namespace {

// What the link at `path` names; empty when it cannot be read.
std::string linkTarget(const std::string& path)
{
    std::string target(PATH_MAX, '\0');
    const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
    if (length < 0)
        return {};
    target.resize(static_cast<std::size_t>(length));
    return target;
}

} // namespace

QString ProtectedPathsFile::location(const QString& supportFolder)
{
    return supportFolder + QStringLiteral("/protected-paths.txt");
}

std::optional<std::string> ProtectedPathsFile::brokenLinkOnTheWay(const std::string& file, const QString& home)
{
    const std::string base = EngineGuard::normalise(home.toStdString());
    // Folders above the home are the system's; a link among them is not ours to judge.
    std::size_t from = file.starts_with(base + '/') ? base.size() + 1 : 1;
    while (from < file.size()) {
        const std::size_t end = std::min(file.find('/', from), file.size());
        const bool isEmpty = end == from; // "//"
        const std::string step = file.substr(0, end);
        from = end + 1;
        if (isEmpty)
            continue;
        struct stat status { };
        if (::lstat(step.c_str(), &status) != 0)
            return std::nullopt; // nothing stands there: missing, not unreadable
        if (S_ISLNK(status.st_mode) && ::stat(step.c_str(), &status) != 0 && (errno == ENOENT || errno == ENOTDIR))
            return step;
    }
    return std::nullopt;
}

QString ProtectedPathsFile::readLocation(const QString& supportFolder, const QString& home)
{
    const QString file = location(supportFolder);
    struct stat status { };
    // A link is there even when it leads nowhere: its list is the user's,
    // unreadable for now, and the earlier folder's must not stand in for it.
    if (::lstat(file.toStdString().c_str(), &status) == 0 || (errno != ENOENT && errno != ENOTDIR)
        || brokenLinkOnTheWay(file.toStdString(), home))
        return file;
    const QString earlier = location(
        QString::fromStdString(AppPaths::earlierSupportDirectory(EngineGuard::normalise(home.toStdString()))));
    return ::lstat(earlier.toStdString().c_str(), &status) == 0 ? earlier : file;
}

ProtectedPathsFile ProtectedPathsFile::load(const QString& supportFolder, const QString& home)
{
    ProtectedPathsFile result;
    result.file = readLocation(supportFolder, home);
    const std::string path = result.file.toStdString();

    // Only a regular file, opened without blocking: a FIFO in its place would
    // hang whoever reads the list.
    constexpr std::size_t largestList = 64 * 1024 * 1024;
    FileRead read = readRegularFile(path, largestList);
    struct stat status { };
    if (read.error == EINVAL && ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode))
        read.error = EISDIR; // said as opening a folder says it
    // ENOTDIR: something that is not a folder stands where a folder on the way
    // should be, so there is no file either.
    if (!read.bytes && !read.isMissing() && read.error != ENOTDIR) {
        result.readError = QString::fromLocal8Bit(std::strerror(read.error));
        return result;
    }
    // A link whose file is gone (on a drive that is not plugged in, say) is a
    // list that cannot be read, not a missing one.
    if (const auto link = read.bytes ? std::nullopt : brokenLinkOnTheWay(path, home)) {
        const std::string target = linkTarget(*link);
        result.readError = QString::fromLocal8Bit(std::strerror(read.isMissing() ? ENOENT : read.error));
        if (!target.empty())
            result.readError = QString::fromStdString(target) + QStringLiteral(": ") + result.readError;
        return result;
    }
    ProtectedPathList list;
    if (read.bytes)
        list.paths = ProtectedPathList::parse(*read.bytes, home.toStdString());
    list.fileURL = location(supportFolder).toStdString();
    result.list = std::move(list);
    return result;
}

ProtectedPathsEdit ProtectedPathsFile::edit(const QString& supportFolder, const QString& home,
    const std::function<ProtectedPathList(const ProtectedPathList&)>& change, std::chrono::milliseconds wait)
{
    AppPaths::createDirectory(supportFolder.toStdString());
    const std::string file = location(supportFolder).toStdString();
    const std::optional<FileLock> held = FileLock::of(file, wait);
    const int lockError = errno;
    ProtectedPathsEdit result { load(supportFolder, home), std::nullopt, {} };
    if (!result.read.list)
        return result;
    // Unlocked, another copy's entry written meanwhile would be lost.
    if (!held) {
        result.saveError = translated("The protected paths were not changed: %@.",
            lockFailureReason(QString::fromStdString(FileLock::lockFileOf(file)), lockError));
        return result;
    }
    ProtectedPathList changed = change(*result.read.list);
    if (const auto error = changed.save())
        result.saveError = QString::fromStdString(*error);
    else
        result.saved = std::move(changed);
    return result;
}

QString ProtectedPathsFile::runRefusal(const ProtectedPathsFile& file)
{
    return translated(
        "The protected paths in %@ cannot be read (%@), so nothing is removed until the file can be read.", file.file,
        file.readError);
}

} // namespace vexo
