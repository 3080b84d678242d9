/*
 * Sets and reads a stop flag under one mutex.
 */
#include "core/engine/clean/CancellationFlag.h"

namespace vexo {

void CancellationFlag::cancel()
{
    std::lock_guard guard(lock_);
    // Nothing sets it back, so repeated calls change nothing.
    value_ = true;
}

bool CancellationFlag::isCancelled() const
{
    std::lock_guard guard(lock_);
    return value_;
}

} // namespace vexo
