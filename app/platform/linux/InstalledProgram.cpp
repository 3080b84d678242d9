#include "app/platform/linux/InstalledProgram.h"

#include "app/platform/DesktopIdentity.h"
#include "core/engine/PrivilegedRemoval.h"

#include <QCoreApplication>
#include <QDir>

namespace vexo {

InstalledProgram::InstalledProgram(const QString& programFolder, uid_t trustedOwner)
    // pkexec matches the polkit action by the exact path it is given, so
    // ".." steps are resolved here as the installation wrote them.
    : adminScript_(
        QDir::cleanPath(programFolder + QLatin1Char('/') + QString::fromUtf8(DesktopIdentity::adminScriptFromProgram))
            .toStdString())
    , trustedOwner_(trustedOwner)
{
}

InstalledProgram InstalledProgram::current()
{
    return InstalledProgram(QCoreApplication::applicationDirPath());
}

bool InstalledProgram::isInstalled() const
{
    return PrivilegedRemoval::isCurrentScriptFile(adminScript_, PrivilegedRemoval::permittedRoots, trustedOwner_);
}

} // namespace vexo
