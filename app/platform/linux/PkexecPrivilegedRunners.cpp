/*
 * Turns what InstalledProgram knows about the helper's places and owner into the options handed to
 * each new PrivilegedRemovalRunner.
 */
#include "app/platform/linux/PkexecPrivilegedRunners.h"

#include <QString>
#include <QtGlobal>

namespace vexo {

PkexecPrivilegedRunners::PkexecPrivilegedRunners(InstalledProgram program)
    : program_(std::move(program))
{
}

PrivilegedRemovalRunner PkexecPrivilegedRunners::makeRunner(double timeout) const
{
    return PrivilegedRemovalRunner(timeout, temporaryDirectory(), toolOptions());
}

PrivilegedToolOptions PkexecPrivilegedRunners::toolOptions() const
{
    // Both paths are filled in whether or not a file is there; isInstalled is not asked here.
    PrivilegedToolOptions options;
    options.installedHelper = program_.adminHelper();
    options.installedHelperOwner = program_.trustedOwner();
    options.builtHelper = program_.builtHelper();
    return options;
}

std::string PkexecPrivilegedRunners::temporaryDirectory()
{
    const QString folder = qEnvironmentVariable("TMPDIR");
    return folder.isEmpty() ? std::string("/tmp") : folder.toStdString();
}

} // namespace vexo
