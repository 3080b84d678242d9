#include "app/platform/AppEnvironment.h"

namespace vexo {

QString AppEnvironment::missingService() const
{
    if (home.isEmpty())
        return QStringLiteral("home");
    if (supportFolder.isEmpty())
        return QStringLiteral("supportFolder");
    if (logsFolder.isEmpty())
        return QStringLiteral("logsFolder");
    if (!defaults)
        return QStringLiteral("defaults");
    if (!volumes)
        return QStringLiteral("volumes");
    if (!clock)
        return QStringLiteral("clock");
    if (!activation)
        return QStringLiteral("activation");
    if (!pools)
        return QStringLiteral("pools");
    if (!probeOpener)
        return QStringLiteral("probeOpener");
    if (!identity)
        return QStringLiteral("identity");
    if (!fileActions)
        return QStringLiteral("fileActions");
    if (!updater)
        return QStringLiteral("updater");
    if (!engine)
        return QStringLiteral("engine");
    if (!runningApplications)
        return QStringLiteral("runningApplications");
    if (!appIcons)
        return QStringLiteral("appIcons");
    if (!snapshots)
        return QStringLiteral("snapshots");
    if (!privilegedRunners)
        return QStringLiteral("privilegedRunners");
    return {};
}

} // namespace vexo
