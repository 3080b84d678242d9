#pragma once

#include "app/platform/PrivilegedRunners.h"

namespace vexo {

// The administrator step of this system: the fixed script behind pkexec's
// password prompt, with its private working folder in $TMPDIR, else /tmp.
class PkexecPrivilegedRunners final : public PrivilegedRunners {
public:
    PrivilegedRemovalRunner makeRunner(double timeout) const override;

    // $TMPDIR when it is set and not empty, else /tmp; read at every call.
    static std::string temporaryDirectory();
};

} // namespace vexo
