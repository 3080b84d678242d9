#pragma once

namespace vexo::ui {
class Alert;
}

namespace vexo::uitest {

// The application's modal alert, once one shows (waits on the event loop;
// fails the test and returns null when none comes).
ui::Alert* activeAlert();

// Presses the alert's button whose object name is the alert's own followed
// by `role` (".confirmButton", ".cancelButton"); fails the test without one.
void press(ui::Alert* alert, const char* role);

} // namespace vexo::uitest
