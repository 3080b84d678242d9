#include "app/platform/linux/InstalledProgram.h"

#include "app/platform/DesktopIdentity.h"
#include "core/engine/admin/PrivilegedRemoval.h"

#include <QCoreApplication>
#include <QDir>

namespace vexo {

InstalledProgram::InstalledProgram(const QString& programFolder, uid_t trustedOwner)
    // pkexec matches the polkit action by the exact path it is given, so
    // ".." steps are resolved here as the installation wrote them.
    : adminHelper_(
        QDir::cleanPath(programFolder + QLatin1Char('/') + QString::fromUtf8(DesktopIdentity::adminScriptFromProgram))
            .toStdString())
    , builtHelper_(QDir::cleanPath(programFolder + QStringLiteral("/remove-system-items")).toStdString())
    , trustedOwner_(trustedOwner)
{
}

InstalledProgram InstalledProgram::current()
{
    return InstalledProgram(QCoreApplication::applicationDirPath());
}

bool InstalledProgram::isInstalled() const
{
    return PrivilegedRemoval::isCurrentHelperFile(adminHelper_, trustedOwner_);
}

} // namespace vexo
