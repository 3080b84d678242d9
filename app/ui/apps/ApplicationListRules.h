#pragma once

#include "core/engine/apps/InstalledApp.h"

#include <QString>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// The rules of the application column: the filter, the order, the footer and
// the row texts, as pure functions so they can be tested as tables.
namespace vexo::ui::apps {

// The filter text without the spaces and tabs at its ends (any space
// separator counts); line breaks are kept.
QString trimmedQuery(const QString& query);

// True when the trimmed query is empty, or the application's name or bundle
// identifier contains it, ignoring letter case.
bool matchesQuery(const InstalledApp& app, const QString& trimmedQuery);

// Whether `a` is listed before `b`: applications that are not part of the
// system first, then the larger first. Equal ones keep their order.
bool isListedBefore(const InstalledApp& a, const InstalledApp& b);

// The column's list: the applications that match the trimmed query, in a
// stable order by isListedBefore, so equal sizes keep the model's name order.
std::vector<InstalledApp> filteredApps(const std::vector<InstalledApp>& apps, const QString& query);

// "%lld of %lld applications": the listed ones, then all of them.
QString countFooterText(std::size_t listed, std::size_t total);

// Rows and the choice are matched by the bundle's path: two copies of one
// application share their identifier but are two rows.
bool isSameBundle(const InstalledApp& a, const InstalledApp& b);
bool isChosen(const InstalledApp& app, const std::optional<InstalledApp>& chosen);

// "v%@" with the version.
QString versionText(const std::string& version);

// How a Linux application is installed, as a badge beside its size:
// "AppImage" or "Flatpak"; absent for the other kinds.
std::optional<QString> kindBadgeText(const InstalledApp& app);

// Applications that are part of the system are drawn dimmed.
inline constexpr double systemOwnedRowOpacity = 0.65;
double rowOpacity(const InstalledApp& app);

// The application's name and identifier, shown as they are (never looked up).
QString nameText(const InstalledApp& app);

} // namespace vexo::ui::apps
