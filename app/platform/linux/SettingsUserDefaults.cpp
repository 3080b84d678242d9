#include "app/platform/linux/SettingsUserDefaults.h"

#include "app/platform/linux/JsonSettingsFormat.h"

#include "core/platform/AtomicWrite.h"
#include "core/platform/FileLock.h"
#include "core/platform/ReadWholeFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <limits>

namespace vexo {
namespace {

// Far more than any settings file holds; a larger one is not read whole.
constexpr std::size_t largestFile = 16 * 1024 * 1024;

// The file's bytes; absent, with errno's value in `error`, when it cannot be
// read. Only a regular file is read, and without blocking: a FIFO in its
// place would hang the start.
std::optional<QByteArray> fileBytes(const QString& filePath, int& error)
{
    const FileRead read = readRegularFile(QFile::encodeName(filePath).toStdString(), largestFile);
    error = read.error;
    if (!read.bytes)
        return std::nullopt;
    return QByteArray::fromStdString(*read.bytes);
}

// The values in the file: none for a missing or empty file; absent for one
// that is there but does not read as settings.
std::optional<QVariantMap> storedValues(const QString& filePath)
{
    int error = 0;
    const std::optional<QByteArray> contents = fileBytes(filePath, error);
    if (!contents)
        return error == ENOENT ? std::optional<QVariantMap>(QVariantMap {}) : std::nullopt;
    // An empty file is a store with nothing in it yet.
    if (contents->trimmed().isEmpty())
        return QVariantMap {};
    return JsonSettingsFormat::parse(*contents);
}

// Moves a file that does not read as settings out of the way, so that nothing
// is ever written over it.
UnreadableDefaults setAside(const QString& filePath)
{
    UnreadableDefaults unreadable { filePath, {} };
    const QString stem = filePath + QStringLiteral(".unreadable-") + QString::number(QDateTime::currentSecsSinceEpoch());
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString target = attempt == 0 ? stem : stem + QLatin1Char('-') + QString::number(attempt);
        if (QFileInfo::exists(target) || QFileInfo(target).isSymLink())
            continue;
        if (QFile::rename(filePath, target))
            unreadable.keptAs = target;
        break;
    }
    return unreadable;
}

qint64 sum(qint64 current, qint64 amount)
{
    // A total past the largest number stays there rather than turning negative.
    if (amount > 0 && current > std::numeric_limits<qint64>::max() - amount)
        return std::numeric_limits<qint64>::max();
    if (amount < 0 && current < std::numeric_limits<qint64>::min() - amount)
        return std::numeric_limits<qint64>::min();
    return current + amount;
}

} // namespace

SettingsUserDefaults::SettingsUserDefaults(const QString& filePath, std::chrono::milliseconds lastWait)
    : filePath_(filePath)
    , lastWait_(lastWait)
{
    if (std::optional<QVariantMap> stored = storedValues(filePath))
        values_ = std::move(*stored);
    else
        unreadable_ = setAside(filePath);
}

SettingsUserDefaults::~SettingsUserDefaults()
{
    // The program is closing: its window is gone, so the last changes may
    // wait for another copy's write to end.
    write(lastWait_);
    if (unsaved_)
        qWarning("The settings could not be saved to %s.", qPrintable(filePath_));
}

QString SettingsUserDefaults::standardFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/VexoCleaner/VexoCleaner.json");
}

QVariant SettingsUserDefaults::value(const QString& key) const
{
    return values_.value(key);
}

void SettingsUserDefaults::setValue(const QString& key, const QVariant& value)
{
    values_.insert(key, value);
    changed_.insert(key, value);
    removed_.remove(key);
    added_.remove(key);
}

void SettingsUserDefaults::remove(const QString& key)
{
    values_.remove(key);
    changed_.remove(key);
    added_.remove(key);
    removed_.insert(key);
}

void SettingsUserDefaults::sync()
{
    if (!hasChanges()) {
        // Takes in what other copies wrote; the file is only ever replaced
        // whole, so it reads without the lock. One that no longer reads as
        // settings is left for the next write to set aside.
        if (std::optional<QVariantMap> stored = storedValues(filePath_))
            values_ = std::move(*stored);
        return;
    }
    write(FileLock::windowWait);
}

qint64 SettingsUserDefaults::addToInteger(const QString& key, qint64 amount)
{
    const qint64 total = sum(integerValue(key).value_or(0), amount);
    values_.insert(key, total);
    if (changed_.contains(key)) {
        changed_.insert(key, total);
    } else if (removed_.contains(key)) {
        removed_.remove(key);
        changed_.insert(key, total);
    } else {
        added_[key] = sum(added_.value(key), amount);
    }
    write(FileLock::windowWait);
    return integerValue(key).value_or(total);
}

void SettingsUserDefaults::failed(UnsavedDefaults unsaved)
{
    unsaved.isReported = unsaved_ && unsaved_->hasSameReason(unsaved);
    unsaved_ = std::move(unsaved);
}

bool SettingsUserDefaults::hasChanges() const
{
    return !changed_.isEmpty() || !removed_.isEmpty() || !added_.isEmpty();
}

void SettingsUserDefaults::write(std::chrono::milliseconds wait)
{
    if (!hasChanges()) {
        unsaved_.reset();
        return;
    }
    QDir().mkpath(QFileInfo(filePath_).path());
    const std::string path = QFile::encodeName(filePath_).toStdString();
    const std::optional<FileLock> held = FileLock::of(path, wait);
    const int lockError = errno;
    if (!held) {
        failed(UnsavedDefaults { filePath_, QFile::decodeName(FileLock::lockFileOf(path).c_str()), lockError, {} });
        return;
    }
    QVariantMap stored;
    if (std::optional<QVariantMap> read = storedValues(filePath_)) {
        stored = std::move(*read);
        for (const QString& key : std::as_const(removed_))
            stored.remove(key);
        for (auto change = changed_.cbegin(); change != changed_.cend(); ++change)
            stored.insert(change.key(), change.value());
        for (auto addition = added_.cbegin(); addition != added_.cend(); ++addition)
            stored.insert(addition.key(), sum(integerOf(stored.value(addition.key())).value_or(0), addition.value()));
    } else {
        // Changed since it was read into something that is no settings (a
        // hand edit cut short, say): kept beside, never written over, and
        // what this copy knows, its changes included, is written instead.
        const UnreadableDefaults aside = setAside(filePath_);
        if (aside.keptAs.isEmpty()) {
            failed(UnsavedDefaults { filePath_, {}, 0,
                QStringLiteral("the file does not read as settings and could not be moved aside") });
            return;
        }
        qWarning("The settings file %s no longer read as settings; it was kept as %s.", qPrintable(filePath_),
            qPrintable(aside.keptAs));
        stored = values_;
    }
    if (const auto error = writeFileAtomically(path, JsonSettingsFormat::serialize(stored).toStdString())) {
        failed(UnsavedDefaults { filePath_, {}, 0, QString::fromStdString(*error) });
        return;
    }
    values_ = std::move(stored);
    changed_.clear();
    removed_.clear();
    added_.clear();
    unsaved_.reset();
}

} // namespace vexo
