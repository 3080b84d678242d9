#include "app/model/AppModel.h"
#include "app/model/LockTexts.h"
#include "app/model/Texts.h"

#include "core/engine/catalog/EngineCatalog.h"

#include <limits>

namespace vexo {
namespace {

// The user-defaults keys. Stored by earlier versions too: never rename one.
namespace key {
const QString requireBiometrics = QStringLiteral("requireBiometrics");
const QString openConsoleOnRun = QStringLiteral("openConsoleOnRun");
const QString verboseClean = QStringLiteral("verboseClean");
const QString includeSystemLocations = QStringLiteral("includeSystemLocations");
const QString historyLimit = QStringLiteral("historyLimit");
const QString enabledCleanupTargets = QStringLiteral("enabledCleanupTargets");
const QString knownCleanupTargets = QStringLiteral("knownCleanupTargets");
const QString totalFreedBytes = QStringLiteral("totalFreedBytes");
} // namespace key

constexpr int defaultHistoryLimit = 50;

std::optional<std::set<std::string>> storedIDs(const UserDefaults& defaults, const QString& name)
{
    const auto list = defaults.stringListValue(name);
    if (!list)
        return std::nullopt;
    std::set<std::string> ids;
    for (const QString& id : *list)
        ids.insert(id.toStdString());
    return ids;
}

// Ascending in plain byte order, as the set keeps them.
QStringList sortedList(const std::set<std::string>& ids)
{
    QStringList list;
    list.reserve(static_cast<qsizetype>(ids.size()));
    for (const std::string& id : ids)
        list.append(QString::fromStdString(id));
    return list;
}

QStringList knownTargetList()
{
    std::set<std::string> known;
    for (const EngineTarget& target : EngineCatalog::allTargets())
        known.insert(target.id);
    return sortedList(known);
}

QString unreadableSettingsText(const UnreadableDefaults& unreadable)
{
    if (unreadable.keptAs.isEmpty())
        return translated("The settings file %@ could not be read, so the defaults are used. It is left as it is "
                          "until you change a setting.",
            unreadable.filePath);
    return translated("The settings file could not be read, so the defaults are used. It was kept as %@.",
        unreadable.keptAs);
}

QString unsavedSettingsText(const UnsavedDefaults& unsaved)
{
    const QString reason = unsaved.lockFile.isEmpty() ? unsaved.writeError
                                                      : lockFailureReason(unsaved.lockFile, unsaved.lockError);
    return translated("The settings were not saved to %@: %@. They stay as set in this window, and saving is "
                      "tried again with the next change and when the program quits.",
        unsaved.filePath, reason);
}

// Logs a warning when the store kept changes it could not write, once for
// each new reason rather than at every change.
void reportUnsavedSettings(AppModel& model, const UserDefaults& defaults)
{
    const std::optional<UnsavedDefaults> unsaved = defaults.unsaved();
    if (unsaved && !unsaved->isReported)
        model.append(LogLine::Kind::warning, unsavedSettingsText(*unsaved));
}

} // namespace

void AppModel::readSettings()
{
    const UserDefaults& defaults = *environment_.defaults;
    if (const auto unreadable = defaults.unreadableAtStart()) {
        append(LogLine::Kind::warning, unreadableSettingsText(*unreadable));
        isHoldingSettings_ = true;
    }
    totalFreedBytes_ = defaults.integerValue(key::totalFreedBytes).value_or(0);
    requireBiometrics_ = defaults.boolValue(key::requireBiometrics).value_or(false);
    openConsoleOnRun_ = defaults.boolValue(key::openConsoleOnRun).value_or(false);
    verboseClean_ = defaults.boolValue(key::verboseClean).value_or(false);
    includeSystemLocations_ = defaults.boolValue(key::includeSystemLocations).value_or(false);
    const auto limit = defaults.integerValue(key::historyLimit);
    const bool fitsInt
        = limit && *limit >= std::numeric_limits<int>::min() && *limit <= std::numeric_limits<int>::max();
    historyLimit_ = fitsInt ? static_cast<int>(*limit) : defaultHistoryLimit;

    const auto saved = storedIDs(defaults, key::enabledCleanupTargets);
    enabledTargetIDs_ = EngineCatalog::migratedSelection(
        saved, storedIDs(defaults, key::knownCleanupTargets), defaultEnabledTargetIDs());
    // The known list is rewritten below, so a target the migration switched on
    // would be known, and off again, at the next start unless the selection
    // holding it is saved too. A store without a selection stays without one.
    if (saved && enabledTargetIDs_ != *saved)
        storeEnabledTargets();

    if (!isHoldingSettings_)
        storeSetting(key::knownCleanupTargets, knownTargetList());
}

void AppModel::storeSetting(const QString& name, const QVariant& value)
{
    UserDefaults& defaults = *environment_.defaults;
    defaults.setValue(name, value);
    if (isHoldingSettings_) {
        // The first write after an unreadable file starts the new one, which
        // records the known targets too.
        isHoldingSettings_ = false;
        defaults.setValue(key::knownCleanupTargets, knownTargetList());
    }
    defaults.sync();
    reportUnsavedSettings(*this, defaults);
}

void AppModel::storeEnabledTargets()
{
    storeSetting(key::enabledCleanupTargets, sortedList(enabledTargetIDs_));
}

template <typename T>
void AppModel::publishSetting(T& member, T value, void (AppModel::*changed)(), const QString& name)
{
    publish(member, value, changed);
    storeSetting(name, QVariant::fromValue(value));
}

void AppModel::setRequireBiometrics(bool value)
{
    publishSetting(requireBiometrics_, value, &AppModel::requireBiometricsChanged, key::requireBiometrics);
}

void AppModel::setOpenConsoleOnRun(bool value)
{
    publishSetting(openConsoleOnRun_, value, &AppModel::openConsoleOnRunChanged, key::openConsoleOnRun);
}

void AppModel::setVerboseClean(bool value)
{
    publishSetting(verboseClean_, value, &AppModel::verboseCleanChanged, key::verboseClean);
}

void AppModel::setIncludeSystemLocations(bool value)
{
    publishSetting(
        includeSystemLocations_, value, &AppModel::includeSystemLocationsChanged, key::includeSystemLocations);
}

void AppModel::setHistoryLimit(int value)
{
    publishSetting(historyLimit_, value, &AppModel::historyLimitChanged, key::historyLimit);
}

void AppModel::addFreedBytes(qint64 freed)
{
    UserDefaults& defaults = *environment_.defaults;
    if (isHoldingSettings_) {
        isHoldingSettings_ = false;
        defaults.setValue(key::knownCleanupTargets, knownTargetList());
    }
    // Added to the stored total, not to this window's copy of it: another
    // copy of the program may have added its own since.
    publish(totalFreedBytes_, defaults.addToInteger(key::totalFreedBytes, freed), &AppModel::totalFreedBytesChanged);
    reportUnsavedSettings(*this, defaults);
}

void AppModel::setTotalFreedBytes(qint64 value)
{
    publishSetting(totalFreedBytes_, value, &AppModel::totalFreedBytesChanged, key::totalFreedBytes);
}

void AppModel::setEnabledTargetIDs(std::set<std::string> ids)
{
    publish(enabledTargetIDs_, std::move(ids), &AppModel::enabledTargetIDsChanged);
    storeEnabledTargets();
}

void AppModel::setTarget(const std::string& id, bool enabled)
{
    std::set<std::string> ids = enabledTargetIDs_;
    if (enabled)
        ids.insert(id);
    else
        ids.erase(id);
    setEnabledTargetIDs(std::move(ids));
}

const std::set<std::string>& AppModel::defaultEnabledTargetIDs()
{
    static const std::set<std::string> ids = EngineCatalog::defaultEnabledTargetIDs();
    return ids;
}

std::vector<EngineTarget> AppModel::selectedTargets() const
{
    std::vector<EngineTarget> targets;
    // Targets with no place on this system stay in the saved selection but are
    // never run, confirmed or counted.
    for (const EngineTarget& target : EngineCatalog::presentUserTargets()) {
        if (enabledTargetIDs_.contains(target.id))
            targets.push_back(target);
    }
    if (includeSystemLocations_) {
        for (const EngineTarget& target : EngineCatalog::presentAdministratorTargets()) {
            if (enabledTargetIDs_.contains(target.id))
                targets.push_back(target);
        }
    }
    return targets;
}

} // namespace vexo
