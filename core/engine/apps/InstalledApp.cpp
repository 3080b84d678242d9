/*
 * Hashes an application over the same fields that its defaulted equality compares, so equal
 * records hash alike.
 */
#include "core/engine/apps/InstalledApp.h"

#include "core/format/Hashing.h"

std::size_t std::hash<vexo::InstalledApp>::operator()(const vexo::InstalledApp& app) const noexcept
{
    return vexo::hashValues(app.id, app.url, app.name, app.bundleID, app.version, app.byteCount, app.isSystemOwned,
        app.lastUsedAt, app.kind, app.isSharedInstall, app.icon, app.launcherEntry);
}
