#pragma once

#include <QIcon>

namespace vexo {

// How the program presents itself to the desktop: its name (also its window
// class), the desktop entry it belongs to, so the task bar groups its windows
// under the entry's name and icon, and its own icon on every window. Call
// once, right after the QApplication exists.
void applyApplicationIdentity();

// The program's icon in the sizes the build rendered from its SVG, up to 256.
QIcon applicationIcon();

} // namespace vexo
