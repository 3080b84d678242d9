#include "app/model/LockTexts.h"

#include "app/model/Texts.h"

#include <cerrno>
#include <cstring>

namespace vexo {

QString lockFailureReason(const QString& lockFile, int error)
{
    switch (error) {
    case EWOULDBLOCK:
        return translated("another process holds its lock %@", lockFile);
    case ELOOP:
    case EISDIR:
    case EINVAL:
        return translated("its lock %@ is a folder, a link or another item that is not a file; move it away "
                          "and try again",
            lockFile);
    default:
        return translated("its lock %@ cannot be taken (%@)", lockFile, QString::fromLocal8Bit(std::strerror(error)));
    }
}

} // namespace vexo
