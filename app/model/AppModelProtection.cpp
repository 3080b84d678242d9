#include "app/model/AppModel.h"

namespace vexo {

void AppModel::refreshProtectedPaths()
{
    // The protected-paths list is not read by the model yet; start-up keeps
    // its place in the order.
}

} // namespace vexo
