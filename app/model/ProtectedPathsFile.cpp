#include "app/model/ProtectedPathsFile.h"

#include "app/model/Texts.h"

#include "core/engine/guard/EngineGuard.h"
#include "core/platform/AppPaths.h"
#include "core/platform/FileLock.h"
#include "core/platform/ReadWholeFile.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace vexo {

QString ProtectedPathsFile::location(const QString& supportFolder)
{
    return supportFolder + QStringLiteral("/protected-paths.txt");
}

QString ProtectedPathsFile::readLocation(const QString& supportFolder, const QString& home)
{
    const QString file = location(supportFolder);
    struct stat status { };
    if (::stat(file.toStdString().c_str(), &status) == 0 || (errno != ENOENT && errno != ENOTDIR))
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

    const FileRead read = readWholeFile(path);
    // ENOTDIR: something that is not a folder stands where a folder on the way
    // should be, so there is no file either.
    if (!read.bytes && !read.isMissing() && read.error != ENOTDIR) {
        result.readError = QString::fromLocal8Bit(std::strerror(read.error));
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
    const std::function<ProtectedPathList(const ProtectedPathList&)>& change)
{
    // A folder where no lock file can be made cannot take the list either;
    // the save then says why.
    AppPaths::createDirectory(supportFolder.toStdString());
    const std::optional<FileLock> held = FileLock::of(location(supportFolder).toStdString());
    ProtectedPathsEdit result { load(supportFolder, home), std::nullopt, {} };
    if (!result.read.list)
        return result;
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
