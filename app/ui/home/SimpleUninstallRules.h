#pragma once

#include "app/ui/home/UninstallStep.h"
#include "core/engine/apps/InstalledApp.h"
#include "core/engine/clean/EngineCleaner.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <string>
#include <vector>

// The texts and the list rule of the app-removal sheet. Texts are looked up
// with the English text as key.
namespace vexo::ui::SimpleUninstallRules {

// The apps the sheet offers: every app that is not system-owned and whose
// bundle identifier differs from this program's own (two absent identifiers
// count as equal), largest first; apps of equal size keep the model's order.
std::vector<InstalledApp> removableApps(
    const std::vector<InstalledApp>& installed, const std::optional<std::string>& ownBundleID);

// A row's second line: the size ("0" below 1 byte), then, when the app was
// ever opened, " · last opened " and that date relative to `now`.
QString detailText(const InstalledApp& app, const QDateTime& now);

// "Remove “<name>”?"; empty while nothing is pending.
QString confirmTitle(const std::optional<QString>& pendingName);
// What goes to the Trash (for a Flatpak application, that Flatpak
// uninstalls the application itself), and, when a copy is running as the
// question is asked, a paragraph saying it will be closed first.
QString confirmMessage(const QString& name, bool isOpen, bool isFlatpak = false);

QString removingTitle(const QString& name);
// "<name> is in the Trash", or "<name> was uninstalled" when Flatpak took it.
QString removedTitle(const QString& name, bool wasUninstalled = false);
// How to get it back: from the Trash, or by installing it again.
QString removedHint(bool wasUninstalled);

// The step after a running copy would not quit.
UninstallStep notClosedStep(const QString& name);
// The step after the removal ended, from the model's report and notice.
UninstallStep resultStep(
    const QString& name, const std::optional<EngineCleanReport>& report, const std::optional<QString>& notice);

} // namespace vexo::ui::SimpleUninstallRules
