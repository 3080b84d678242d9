#pragma once

namespace vexo {

// What the program sets up once its QApplication exists, before the model
// and any window: its identity on the desktop, its font, the house style and
// the screen reader's view of its own widgets. The screens' tests start the
// same way, so they see what the program shows.
void setUpApplication();

} // namespace vexo
