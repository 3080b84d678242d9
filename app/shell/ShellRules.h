#pragma once

#include <QColor>
#include <QString>
#include <QUrl>

// The shell's texts and enabled states, as pure functions of the model's
// state, so they can be tested as tables without widgets.
namespace vexo::ShellRules {

// "Show Details…" on the home screen, "Back to Home" in the workspace.
QString detailsToggleTitle(bool isShowingDetails);
// "Show operation log" or "Hide operation log".
QString consoleToggleTitle(bool isConsoleVisible);
// "Check for Updates…" is offered only while no run is going and the updater can check.
bool isCheckForUpdatesEnabled(bool isRunning, bool canCheckForUpdates);

// "Version 0.1.0 (1)".
QString aboutVersionText(const QString& appVersion);
// The About panel's credits line: "Official website" and two spaces in the
// secondary colour, then the website's host as a link to it. Host and address
// are HTML-escaped, so the build setting cannot add markup.
QString aboutCreditsHtml(const QUrl& website, const QColor& secondary);
// The opaque colour a translucent one gives over an opaque background.
QColor laidOver(const QColor& colour, const QColor& background);

} // namespace vexo::ShellRules
