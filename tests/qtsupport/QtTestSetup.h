#pragma once

namespace vexo::test {

// Call once in a Qt test program's main(), after the application object
// exists: pins the locale to English (United States), so number and date
// texts read the same on every machine.
void prepareQtTests();

} // namespace vexo::test
