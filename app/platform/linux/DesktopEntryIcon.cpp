#include "app/platform/linux/DesktopEntryIcon.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace vexo {
namespace {

// Desktop entries are a few hundred bytes; anything far larger is not one.
constexpr qint64 largestEntry = 64 * 1024;

std::optional<QString> iconNameInFolder(const QString& folder)
{
    const QDir directory(folder);
    const QFileInfoList entries = directory.entryInfoList(
        { QStringLiteral("*.desktop") }, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo& entry : entries) {
        if (entry.isSymLink() || !entry.isFile() || entry.size() > largestEntry)
            continue;
        QFile file(entry.filePath());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        if (auto name = iconNameOfDesktopEntry(QString::fromUtf8(file.read(largestEntry))))
            return name;
    }
    return std::nullopt;
}

} // namespace

std::optional<QString> iconNameOfDesktopEntry(const QString& text)
{
    bool isInEntryGroup = false;
    const QStringList lines = text.split(u'\n');
    for (const QString& rawLine : lines) {
        const QString line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[')) {
            isInEntryGroup = line == QStringLiteral("[Desktop Entry]");
            continue;
        }
        if (!isInEntryGroup)
            continue;
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0 || line.left(equals).trimmed() != QStringLiteral("Icon"))
            continue;
        const QString value = line.mid(equals + 1).trimmed();
        return value.isEmpty() ? std::nullopt : std::optional<QString>(value);
    }
    return std::nullopt;
}

std::optional<QString> desktopEntryIconName(const QString& bundlePath)
{
    const QDir bundle(bundlePath);
    for (const QString& folder : { bundle.path(), bundle.filePath(QStringLiteral("Contents/Resources")),
             bundle.filePath(QStringLiteral("Contents")) }) {
        if (auto name = iconNameInFolder(folder))
            return name;
    }
    return std::nullopt;
}

} // namespace vexo
