#include "app/model/ProtectedPathsFile.h"

#include "core/platform/AppPaths.h"

#include <QDir>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace vexo {

namespace {

// The whole file, or the errno of the first failing call. ENOENT and ENOTDIR
// mean nothing stands there.
std::optional<std::string> readWhole(const std::string& path, int& error)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return std::nullopt;
    }
    std::string contents;
    char buffer[4096];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR)
                continue;
            error = errno;
            ::close(fd);
            return std::nullopt;
        }
        if (count == 0)
            break;
        contents.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(fd);
    return contents;
}

} // namespace

QString ProtectedPathsFile::location(const QString& home)
{
    return QString::fromStdString(AppPaths::supportDirectory(home.toStdString()) + "/protected-paths.txt");
}

ProtectedPathsFile ProtectedPathsFile::load(const QString& home)
{
    ProtectedPathsFile result;
    result.file = location(home);
    const std::string path = result.file.toStdString();

    int error = 0;
    const auto text = readWhole(path, error);
    if (!text && error != ENOENT && error != ENOTDIR) {
        result.readError = QString::fromLocal8Bit(std::strerror(error));
        return result;
    }
    ProtectedPathList list;
    if (text)
        list.paths = ProtectedPathList::parse(*text, home.toStdString());
    list.fileURL = path;
    result.list = std::move(list);
    return result;
}

} // namespace vexo
