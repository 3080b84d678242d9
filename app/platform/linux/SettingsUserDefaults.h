#pragma once

#include "app/platform/UserDefaults.h"
#include "core/platform/FileLock.h"

#include <QHash>
#include <QSet>
#include <QVariantMap>

#include <chrono>

namespace vexo {

// The user-defaults store of the program: a file in the type-keeping JSON
// format (JsonSettingsFormat), read whole at start and written whole and
// atomically under its FileLock, where the file as it then stands is read
// first so that what other copies of the program wrote meanwhile is kept.
//
// The lock is tried for one frame only (this store lives on the window's
// thread). Changes that could not be written then stay in the store, are
// reported by unsaved(), and go with the next write; the last try, when the
// store goes, waits up to `lastWait` (FileLock::workerWait). Nothing here
// waits on a lock without a bound: Qt's own settings lock is not used.
//
// A file that is there but cannot be read or is no JSON object (a syntax
// error, a cut-off file, a list) is moved aside first, to
// "<file>.unreadable-<seconds since 1970>" ("-1", "-2", ... added when that
// name is taken), so the store starts empty and never writes over it.
class SettingsUserDefaults final : public UserDefaults {
public:
    explicit SettingsUserDefaults(
        const QString& filePath, std::chrono::milliseconds lastWait = FileLock::workerWait);
    ~SettingsUserDefaults() override;
    SettingsUserDefaults(const SettingsUserDefaults&) = delete;
    SettingsUserDefaults& operator=(const SettingsUserDefaults&) = delete;

    // ~/.config/VexoCleaner/VexoCleaner.json (honouring $XDG_CONFIG_HOME).
    static QString standardFilePath();

    QVariant value(const QString& key) const override;
    void setValue(const QString& key, const QVariant& value) override;
    void remove(const QString& key) override;
    void sync() override;
    // The addition is made to the total in the file as it stands under the
    // lock; when the lock cannot be had it waits with the other changes, and
    // the sum returned counts what this store knows.
    qint64 addToInteger(const QString& key, qint64 amount) override;
    std::optional<UnreadableDefaults> unreadableAtStart() const override { return unreadable_; }
    std::optional<UnsavedDefaults> unsaved() const override { return unsaved_; }

    QString filePath() const { return filePath_; }

private:
    bool hasChanges() const;
    // Writes the changes under the lock, waiting at most `wait` for it.
    void write(std::chrono::milliseconds wait);
    void failed(UnsavedDefaults unsaved);

    QString filePath_;
    std::chrono::milliseconds lastWait_;
    std::optional<UnreadableDefaults> unreadable_; // the file found at the start when it did not read as settings
    // The file as last read, with this store's changes over it.
    QVariantMap values_;
    // Changes not written yet.
    QVariantMap changed_;
    QSet<QString> removed_;
    QHash<QString, qint64> added_;
    std::optional<UnsavedDefaults> unsaved_;
};

} // namespace vexo
