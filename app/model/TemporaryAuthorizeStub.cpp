#include "app/model/AppModel.h"

// Temporary: stands in for the security gate's confirmation until it lands,
// and goes away with it.

namespace vexo {

QFuture<bool> AppModel::authorizeDestructive([[maybe_unused]] const QString& operation)
{
    return QtFuture::makeReadyFuture(true);
}

} // namespace vexo
