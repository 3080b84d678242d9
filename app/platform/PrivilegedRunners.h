#pragma once

#include "core/engine/admin/PrivilegedRemoval.h"
#include "core/engine/admin/PrivilegedRemovalRunner.h"

namespace vexo {

// Makes the runner of the administrator step for one run. Any thread: the
// clean worker asks for it after its loop, once per run at most.
class PrivilegedRunners {
public:
    virtual ~PrivilegedRunners() = default;
    // A runner that gives up after `timeout` seconds.
    virtual PrivilegedRemovalRunner makeRunner(double timeout) const = 0;
};

} // namespace vexo
