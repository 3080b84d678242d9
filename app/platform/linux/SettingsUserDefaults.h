#pragma once

#include "app/platform/UserDefaults.h"

#include <QSettings>

namespace vexo {

// The user-defaults store of the program: a QSettings file in the
// type-keeping JSON format (JsonSettingsFormat).
class SettingsUserDefaults final : public UserDefaults {
public:
    explicit SettingsUserDefaults(const QString& filePath);

    // ~/.config/VexoCleaner/VexoCleaner.json (honouring $XDG_CONFIG_HOME).
    static QString standardFilePath();

    QVariant value(const QString& key) const override;
    void setValue(const QString& key, const QVariant& value) override;
    void remove(const QString& key) override;
    void sync() override;

    QString filePath() const { return settings_.fileName(); }

private:
    QSettings settings_;
};

} // namespace vexo
