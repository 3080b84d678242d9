#include "app/ui/apps/ApplicationListRules.h"

#include "app/model/TextTrimming.h"
#include "app/model/Texts.h"

#include <algorithm>

namespace vexo::ui::apps {

QString trimmedQuery(const QString& query)
{
    return unicodeSpacesTrimmed(query);
}

bool matchesQuery(const InstalledApp& app, const QString& trimmedQuery)
{
    if (trimmedQuery.isEmpty())
        return true;
    if (QString::fromStdString(app.name).contains(trimmedQuery, Qt::CaseInsensitive))
        return true;
    return app.bundleID && QString::fromStdString(*app.bundleID).contains(trimmedQuery, Qt::CaseInsensitive);
}

bool isListedBefore(const InstalledApp& a, const InstalledApp& b)
{
    if (a.isSystemOwned != b.isSystemOwned)
        return !a.isSystemOwned;
    return a.byteCount > b.byteCount;
}

std::vector<InstalledApp> filteredApps(const std::vector<InstalledApp>& apps, const QString& query)
{
    const QString trimmed = trimmedQuery(query);
    std::vector<InstalledApp> listed;
    std::copy_if(apps.begin(), apps.end(), std::back_inserter(listed),
        [&trimmed](const InstalledApp& app) { return matchesQuery(app, trimmed); });
    std::stable_sort(listed.begin(), listed.end(), isListedBefore);
    return listed;
}

QString countFooterText(std::size_t listed, std::size_t total)
{
    return translated("%lld of %lld applications", listed, total);
}

bool isSameBundle(const InstalledApp& a, const InstalledApp& b)
{
    return a.url == b.url;
}

bool isChosen(const InstalledApp& app, const std::optional<InstalledApp>& chosen)
{
    return chosen && isSameBundle(app, *chosen);
}

QString versionText(const std::string& version)
{
    return translated("v%@", version);
}

std::optional<QString> kindBadgeText(const InstalledApp& app)
{
    switch (app.kind) {
    case InstalledApp::Kind::appImage:
        return translated("AppImage");
    case InstalledApp::Kind::flatpak:
        return translated("Flatpak");
    default:
        return std::nullopt;
    }
}

double rowOpacity(const InstalledApp& app)
{
    return app.isSystemOwned ? systemOwnedRowOpacity : 1.0;
}

QString nameText(const InstalledApp& app)
{
    return QString::fromStdString(app.name);
}

} // namespace vexo::ui::apps
