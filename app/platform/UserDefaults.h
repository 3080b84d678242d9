#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace vexo {

// A store's file that could not be read when the program started.
struct UnreadableDefaults {
    QString filePath;
    // Where the file was moved to, kept as it was; empty when it could not be moved.
    QString keptAs;
};

// Why a store's latest changes are not in its file yet.
struct UnsavedDefaults {
    QString filePath;
    // The lock file that could not be taken, with the errno FileLock::of
    // left; empty when the lock was had and the write itself failed.
    QString lockFile;
    int lockError = 0;
    // Why the write failed, when the lock was had.
    QString writeError;
    // The write before failed for the same reason, so it has been told.
    bool isReported = false;

    bool hasSameReason(const UnsavedDefaults& other) const
    {
        return filePath == other.filePath && lockFile == other.lockFile && lockError == other.lockError
            && writeError == other.writeError;
    }
};

// The user-defaults store: the program's settings as key and value pairs.
// Values keep the type they were stored with, and the typed reads are strict:
// a value of another type reads as missing, so the caller takes its default.
// Used on the GUI thread only.
class UserDefaults {
public:
    virtual ~UserDefaults() = default;

    // The stored value with its own type; invalid when the key is missing.
    virtual QVariant value(const QString& key) const = 0;
    virtual void setValue(const QString& key, const QVariant& value) = 0;
    virtual void remove(const QString& key) = 0;
    // Writes what was set to the backing store now.
    virtual void sync() = 0;
    // Adds `amount` to the whole number under `key` as the store holds it now
    // (0 when missing or of another type), stores the sum and writes it;
    // returns the sum. A store that other processes share re-reads and writes
    // under their common lock, so no one's addition is lost.
    virtual qint64 addToInteger(const QString& key, qint64 amount);
    // The store's file as found at start-up, when it could not be read: the
    // program then starts from the defaults, says so, and writes nothing until
    // a setting changes. Absent for a store that was read.
    virtual std::optional<UnreadableDefaults> unreadableAtStart() const { return std::nullopt; }
    // Set while changes could not be written to the backing store (its lock
    // could not be had, or the write failed): they are kept and go with the
    // next write. Absent while everything set is stored.
    virtual std::optional<UnsavedDefaults> unsaved() const { return std::nullopt; }

    // True or false stored as a Boolean; absent for anything else.
    std::optional<bool> boolValue(const QString& key) const;
    // A whole number stored as an integer (not a Boolean, not a fraction or a text).
    std::optional<qint64> integerValue(const QString& key) const;
    static std::optional<qint64> integerOf(const QVariant& stored);
    // A list whose every element is a text.
    std::optional<QStringList> stringListValue(const QString& key) const;
};

} // namespace vexo
