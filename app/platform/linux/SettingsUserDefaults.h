#pragma once

#include "app/platform/UserDefaults.h"

#include <QSettings>

namespace vexo {

// The user-defaults store of the program: a QSettings file in the
// type-keeping JSON format (JsonSettingsFormat).
//
// A file that is there but cannot be read or is no JSON object (a syntax
// error, a cut-off file, a list) is moved aside first, to
// "<file>.unreadable-<seconds since 1970>" ("-1", "-2", ... added when that
// name is taken), so the store starts empty and never writes over it.
class SettingsUserDefaults final : public UserDefaults {
public:
    explicit SettingsUserDefaults(const QString& filePath);

    // ~/.config/VexoCleaner/VexoCleaner.json (honouring $XDG_CONFIG_HOME).
    static QString standardFilePath();

    QVariant value(const QString& key) const override;
    void setValue(const QString& key, const QVariant& value) override;
    void remove(const QString& key) override;
    void sync() override;
    // Under the settings file's FileLock, after reading what other copies wrote.
    qint64 addToInteger(const QString& key, qint64 amount) override;
    std::optional<UnreadableDefaults> unreadableAtStart() const override { return unreadable_; }

    QString filePath() const { return settings_.fileName(); }

private:
    std::optional<UnreadableDefaults> unreadable_; // set before the settings read the file
    QSettings settings_;
};

} // namespace vexo
