#pragma once

#include <QPalette>

namespace vexo::uitest {

// A desktop's dark palette as its platform theme hands it over: only the
// roles it names, with the placeholder and disabled texts as weak as the
// desktops leave them (1.3:1 and 1.6:1).
QPalette breezeDarkPalette();
QPalette gnomeDarkPalette();

} // namespace vexo::uitest
