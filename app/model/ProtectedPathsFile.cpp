#include "app/model/ProtectedPathsFile.h"

#include "app/model/Texts.h"

#include "core/platform/ReadWholeFile.h"

#include <cerrno>
#include <cstring>

namespace vexo {

QString ProtectedPathsFile::location(const QString& supportFolder)
{
    return supportFolder + QStringLiteral("/protected-paths.txt");
}

ProtectedPathsFile ProtectedPathsFile::load(const QString& supportFolder, const QString& home)
{
    ProtectedPathsFile result;
    result.file = location(supportFolder);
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
    list.fileURL = path;
    result.list = std::move(list);
    return result;
}

QString ProtectedPathsFile::runRefusal(const ProtectedPathsFile& file)
{
    return translated(
        "The protected paths in %@ cannot be read (%@), so nothing is removed until the file can be read.", file.file,
        file.readError);
}

} // namespace vexo
