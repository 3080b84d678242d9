#include "app/platform/linux/SettingsUserDefaults.h"

#include "app/platform/linux/JsonSettingsFormat.h"

#include "core/platform/FileLock.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace vexo {
namespace {

// Moves a file that is there but does not read as settings out of the way,
// so that nothing is ever written over it.
std::optional<UnreadableDefaults> setAsideIfUnreadable(const QString& filePath)
{
    QFile file(filePath);
    if (!file.exists())
        return std::nullopt;
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray contents = file.readAll();
        const bool isReadWhole = file.error() == QFileDevice::NoError;
        file.close();
        // An empty file is a store with nothing in it yet.
        if (isReadWhole && (contents.trimmed().isEmpty() || JsonSettingsFormat::parse(contents)))
            return std::nullopt;
    }
    UnreadableDefaults unreadable { filePath, {} };
    const QString stem = filePath + QStringLiteral(".unreadable-") + QString::number(QDateTime::currentSecsSinceEpoch());
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString target = attempt == 0 ? stem : stem + QLatin1Char('-') + QString::number(attempt);
        if (QFile::exists(target))
            continue;
        if (QFile::rename(filePath, target))
            unreadable.keptAs = target;
        break;
    }
    return unreadable;
}

} // namespace

SettingsUserDefaults::SettingsUserDefaults(const QString& filePath)
    : unreadable_(setAsideIfUnreadable(filePath))
    , settings_(filePath, JsonSettingsFormat::format())
{
}

QString SettingsUserDefaults::standardFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/VexoCleaner/VexoCleaner.json");
}

QVariant SettingsUserDefaults::value(const QString& key) const
{
    return settings_.value(key);
}

void SettingsUserDefaults::setValue(const QString& key, const QVariant& value)
{
    settings_.setValue(key, value);
}

void SettingsUserDefaults::remove(const QString& key)
{
    settings_.remove(key);
}

void SettingsUserDefaults::sync()
{
    settings_.sync();
}

qint64 SettingsUserDefaults::addToInteger(const QString& key, qint64 amount)
{
    const QString path = filePath();
    QDir().mkpath(QFileInfo(path).path());
    const std::optional<FileLock> held = FileLock::of(QFile::encodeName(path).toStdString());
    // Takes in what another copy wrote since this one last read the file.
    settings_.sync();
    return UserDefaults::addToInteger(key, amount);
}

} // namespace vexo
