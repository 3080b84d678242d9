#include "app/platform/linux/PkexecPrivilegedRunners.h"

#include <QString>
#include <QtGlobal>

namespace vexo {

PrivilegedRemovalRunner PkexecPrivilegedRunners::makeRunner(double timeout) const
{
    return PrivilegedRemovalRunner(timeout, temporaryDirectory());
}

std::string PkexecPrivilegedRunners::temporaryDirectory()
{
    const QString folder = qEnvironmentVariable("TMPDIR");
    return folder.isEmpty() ? std::string("/tmp") : folder.toStdString();
}

} // namespace vexo
