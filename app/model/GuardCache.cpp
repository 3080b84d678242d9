#include "app/model/GuardCache.h"

#include "app/model/ProtectedPathsFile.h"
#include "core/engine/guard/HomeFolder.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vexo {

namespace {

long long nanoseconds(const struct timespec& time)
{
    return static_cast<long long>(time.tv_sec) * 1'000'000'000LL + time.tv_nsec;
}

// A file changed in the last moment may change again within the same tick of
// the file system's clock without its times moving, so it is not kept.
bool isSettled(const GuardCache::Stamp& stamp)
{
    constexpr long long settledAfter = 1'000'000'000; // one second
    struct timespec now { };
    ::clock_gettime(CLOCK_REALTIME, &now);
    return nanoseconds(now) - std::max(stamp.modified, stamp.changed) > settledAfter;
}

} // namespace

GuardCache::GuardCache(Folders folders)
    : folders_(std::move(folders))
{
}

std::optional<GuardCache::Key> GuardCache::keyOf(const QString& supportFolder, const QString& home)
{
    Key key { supportFolder, home, ProtectedPathsFile::readLocation(supportFolder, home),
        resolvedHome(home.toStdString()), {} };
    struct stat status { };
    if (::stat(key.file.toStdString().c_str(), &status) == 0) {
        key.stamp = { true, status.st_dev, status.st_ino, status.st_size, nanoseconds(status.st_mtim),
            nanoseconds(status.st_ctim) };
    } else if (errno != ENOENT && errno != ENOTDIR) {
        return std::nullopt; // cannot tell what is there: never served from memory
    } else if (ProtectedPathsFile::brokenLinkOnTheWay(key.file.toStdString(), home)) {
        return std::nullopt; // a link that leads nowhere: unreadable, never "no list"
    }
    return key;
}

std::optional<GuardResult> GuardCache::builtFor(const std::optional<Key>& key)
{
    std::lock_guard guard(lock_);
    if (!key || key_ != key || !guard_)
        return std::nullopt;
    return GuardResult { guard_, {} };
}

std::optional<GuardResult> GuardCache::ready(const QString& supportFolder, const QString& home)
{
    return builtFor(keyOf(supportFolder, home));
}

GuardResult GuardCache::guard(const QString& supportFolder, const QString& home)
{
    // Looked at before the read: a change during the read makes the next ask build again.
    const std::optional<Key> key = keyOf(supportFolder, home);
    if (std::optional<GuardResult> built = builtFor(key))
        return std::move(*built);
    ProtectedPathsFile file = ProtectedPathsFile::load(supportFolder, home);
    if (!file.list)
        return { std::nullopt, ProtectedPathsFile::runRefusal(file) };
    EngineGuard built(
        EngineGuard::normalise(home.toStdString()), std::move(*file.list), folders_.userFolders, folders_.cacheHome);
    built.protectingOwnFolders(folders_.ownFolders);
    if (key && isSettled(key->stamp)) {
        std::lock_guard guard(lock_);
        key_ = key;
        guard_ = built;
    }
    return { std::move(built), {} };
}

QString GuardCache::readProblem(const QString& supportFolder, const QString& home)
{
    const ProtectedPathsFile probe { std::nullopt, ProtectedPathsFile::readLocation(supportFolder, home), {} };
    // Not blocking: a FIFO in the file's place is refused, as the read refuses it.
    const int descriptor = ::open(probe.file.toStdString().c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    int error = descriptor < 0 ? errno : 0;
    if (descriptor >= 0) {
        struct stat status { };
        if (::fstat(descriptor, &status) != 0)
            error = errno;
        else if (S_ISDIR(status.st_mode))
            error = EISDIR;
        else if (!S_ISREG(status.st_mode))
            error = EINVAL;
        ::close(descriptor);
    }
    if (error == ENOENT || error == ENOTDIR) {
        // Nothing there is no list; a link on the way that leads nowhere is a
        // list that cannot be read, said as the read says it.
        if (!ProtectedPathsFile::brokenLinkOnTheWay(probe.file.toStdString(), home))
            return {};
        const ProtectedPathsFile read = ProtectedPathsFile::load(supportFolder, home);
        return read.list ? QString() : ProtectedPathsFile::runRefusal(read);
    }
    if (error == 0)
        return {};
    ProtectedPathsFile failed = probe;
    failed.readError = QString::fromLocal8Bit(std::strerror(error));
    return ProtectedPathsFile::runRefusal(failed);
}

} // namespace vexo
