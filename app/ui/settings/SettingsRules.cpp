/*
 * Holds the texts and decisions of the settings tabs as functions of their arguments, without
 * widgets or the model. Texts are returned looked up already, so the tabs show them as they are.
 */
#include "app/ui/settings/SettingsRules.h"

#include "app/model/TextTrimming.h"
#include "app/model/Texts.h"

namespace vexo::ui::settings {

QString confirmationToggleText(const QString& confirmationMethod)
{
    // The method is an English key of its own, looked up first and then passed to the sentence
    // that has the %@ place.
    return translated("Ask for %@ before removing anything", translated(confirmationMethod));
}

QString confirmationExplanation(bool canConfirm)
{
    return canConfirm ? translated("Removal always asks for confirmation first. The administrator password "
                                   "prompt from macOS still appears when the cleaner needs privileges.")
                      : translated("This Mac has no Touch ID or passcode available, so macOS asks for the "
                                   "administrator password instead.");
}

AccessRowLook accessRowLook(bool hasFullDiskAccess)
{
    if (hasFullDiskAccess)
        return { QStringLiteral("checkmark.seal.fill"), ThemeColor::green,
            translated("This app can read the folders macOS protects, so cleanups see everything.") };
    return { QStringLiteral("exclamationmark.triangle.fill"), ThemeColor::orange,
        translated("Without Full Disk Access, some caches and logs are invisible to the cleaner.") };
}

std::optional<QString> patternToAdd(const QString& typed)
{
    // "  ~/Work " gives "~/Work", while a field of spaces gives none. A returned pattern is thus
    // never empty, but whether it is a usable path is not checked here.
    QString trimmed = unicodeSpacesTrimmed(typed);
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

} // namespace vexo::ui::settings
