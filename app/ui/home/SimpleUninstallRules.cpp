/*
 * Turns the installed apps and the outcome of a removal into what the removal sheet lists and
 * says. Nothing is stored here: a function works from its arguments, so the caller passes in the
 * time, the running state and the model's report. removableApps() supplies the rows and the text
 * functions word the question and the faces. notClosedStep() and resultStep() pack an outcome into
 * an UninstallStep, which the sheet can show without looking at the report itself.
 */
#include "app/ui/home/SimpleUninstallRules.h"

#include "app/model/Texts.h"
#include "app/model/TimePoints.h"
#include "app/ui/kit/text/ByteTexts.h"
#include "app/ui/kit/text/RelativeDateText.h"

#include <algorithm>

namespace vexo::ui::SimpleUninstallRules {

std::vector<InstalledApp> removableApps(
    const std::vector<InstalledApp>& installed, const std::optional<std::string>& ownBundleID)
{
    std::vector<InstalledApp> apps;
    // An app without an identifier stays listed as long as ownBundleID holds one; if ownBundleID
    // is absent, such apps drop out.
    std::copy_if(installed.begin(), installed.end(), std::back_inserter(apps),
        [&](const InstalledApp& app) { return !app.isSystemOwned && app.bundleID != ownBundleID; });
    // The comparison must stay strict, since >= would break the ordering std::stable_sort
    // requires. Sizes 5, 9, 5 become 9, 5, 5, with the first 5 still ahead of the second.
    std::stable_sort(apps.begin(), apps.end(),
        [](const InstalledApp& left, const InstalledApp& right) { return left.byteCount > right.byteCount; });
    return apps;
}

QString detailText(const InstalledApp& app, const QDateTime& now)
{
    const QString size = standardByteText(app.byteCount);
    if (!app.lastUsedAt)
        return size;
    return translated("%@ · last opened %@", size, pastDateText(fromTimePoint(*app.lastUsedAt), now));
}

QString confirmTitle(const std::optional<QString>& pendingName)
{
    return pendingName ? translated("Remove “%@”?", *pendingName) : QString();
}

QString confirmMessage(const QString& name, bool isOpen, bool isFlatpak)
{
    QString message = isFlatpak
        ? translated("%@ will be uninstalled with Flatpak, and its caches and settings will be moved to the Trash. "
                     "The application itself cannot be put back from the Trash.",
            name)
        : translated("%@ and its caches and settings will be moved to the Trash. If you change your mind, you can put "
                     "it back from the Trash.",
            name);
    if (isOpen)
        message += QStringLiteral("\n\n") + translated("It is open right now, so it will be closed first.");
    return message;
}

QString removingTitle(const QString& name)
{
    return translated("Removing %@…", name);
}

QString removedTitle(const QString& name, bool wasUninstalled)
{
    return wasUninstalled ? translated("%@ was uninstalled", name) : translated("%@ is in the Trash", name);
}

QString removedHint(bool wasUninstalled)
{
    return wasUninstalled
        ? translated("Its caches and settings are in the Trash. To use it again, install it again with Flatpak.")
        : translated("To bring it back, open the Trash and choose Put Back.");
}

UninstallStep notClosedStep(const QString& name)
{
    return UninstallStep::failed(translated("%@ did not close. Quit it yourself, then try again.", name));
}

UninstallStep resultStep(
    const QString& name, const std::optional<EngineCleanReport>& report, const std::optional<QString>& notice)
{
    // Without a report both flags are false, so the function falls through to the notice or the
    // general message.
    const bool hasRemoved = report && !report->removed().empty();
    const bool wasUninstalled = report && !report->uninstalled().empty();
    if (hasRemoved && report->failed().empty())
        return UninstallStep::removed(name, wasUninstalled);
    // Tested before hasRemoved, because a report can have both. With one entry uninstalled, two
    // removed and one failed, the text must speak of uninstalling, not of the Trash.
    if (wasUninstalled) {
        return UninstallStep::failed(translated(
            "%@ was uninstalled, but some of its files could not be moved to the Trash. You can see them under "
            "Details.",
            name));
    }
    if (hasRemoved) {
        return UninstallStep::failed(translated(
            "%@ was moved to the Trash, but some of its files could not be. You can see them under Details.", name));
    }
    // Reached when the report shows nothing removed or uninstalled; in the cases above the notice
    // is dropped.
    if (notice)
        return UninstallStep::failed(*notice);
    return UninstallStep::failed(
        translated("%@ could not be removed. It may belong to the system or need an administrator.", name));
}

} // namespace vexo::ui::SimpleUninstallRules
