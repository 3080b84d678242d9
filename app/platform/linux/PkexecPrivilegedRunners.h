#pragma once

#include "app/platform/PrivilegedRunners.h"
#include "app/platform/linux/InstalledProgram.h"

namespace vexo {

// The administrator step of this system: the program's own helper behind
// pkexec's password prompt, with its private working folder in $TMPDIR, else
// /tmp. An installed program has pkexec run its installed helper, so polkit
// shows the program's own action and message; from the build folder pkexec
// runs the built helper in place only where root could trust it, and
// otherwise a copy of it that root checks first (toolCommand).
class PkexecPrivilegedRunners final : public PrivilegedRunners {
public:
    explicit PkexecPrivilegedRunners(InstalledProgram program);

    PrivilegedRemovalRunner makeRunner(double timeout) const override;

    // The options of every runner: pkexec, and the installed or built helper
    // to use while it may be used (checked again at each run).
    PrivilegedToolOptions toolOptions() const;

    // $TMPDIR when it is set and not empty, else /tmp; read at every call.
    static std::string temporaryDirectory();

private:
    InstalledProgram program_;
};

} // namespace vexo
