#include "app/platform/linux/SettingsUserDefaults.h"

#include "app/platform/linux/JsonSettingsFormat.h"

#include <QStandardPaths>

namespace vexo {

SettingsUserDefaults::SettingsUserDefaults(const QString& filePath)
    : settings_(filePath, JsonSettingsFormat::format())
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

} // namespace vexo
