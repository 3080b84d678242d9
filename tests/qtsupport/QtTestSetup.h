#pragma once

#include "support/TempDir.h"

namespace vexo::test {

// Call once in a Qt test program's main(), after the application object
// exists: pins the locale to English (United States), so number and date
// texts read the same on every machine.
void prepareQtTests();

// Call in main() before the application object exists: fontconfig is given
// the tests' own configuration (qtsupport/fonts.conf, DejaVu from Debian's
// fonts-dejavu-core only), so what is measured and drawn does not depend on
// the fonts a machine has installed.
void useTestFonts();

// A home of the test program's own for its whole run, made in main() before
// the application object: HOME and the XDG folders point into a temporary
// folder, so what Qt keeps for itself (a file dialog's history in
// QtProject.conf, its runtime folder) never lands in the real home or /tmp.
// Removed at the end.
class ProgramHome {
public:
    ProgramHome();

private:
    TempDir dir_;
};

} // namespace vexo::test
