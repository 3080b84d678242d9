#include "app/model/AppModel.h"

namespace vexo {

// TODO(gate-entry): stands in for the security gate's confirmation until it
// lands; it always allows.
QFuture<bool> AppModel::authorizeDestructive([[maybe_unused]] const QString& operation)
{
    return QtFuture::makeReadyFuture(true);
}

} // namespace vexo
