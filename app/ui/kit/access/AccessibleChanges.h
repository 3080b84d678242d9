#pragma once

#include <QString>

class QWidget;

namespace vexo::ui {

// What a screen reader is told of a widget's changes, kept to the changes it
// can use. Every change Qt tells the reader of is an event the reader queues;
// Orca takes more than a hundred queued for a deluge and then drops what is
// not the focus's, the announcement of a run's end with it.

// Set a widget's accessible name or description only when it differs: Qt
// 6.4 tells the reader of every one set, even the one the widget had. Use
// them wherever a widget's accessible texts are set again after it was made.
void setAccessibleNameIfChanged(QWidget* widget, const QString& name);
void setAccessibleDescriptionIfChanged(QWidget* widget, const QString& description);

// From now on, of the widgets under `root` (and `root`) only the one with the
// focus tells a reader that it was enabled or disabled: a reader reads the
// others' state when it meets them, and a disabled control is not met by Tab.
// They still look and report their state as before. For a part that is
// switched as a whole (a card disabled during a run), where Qt would tell the
// reader of every widget in it, labels and rows included. Install it before
// any other filter that watches those widgets' enabled changes (a focus
// that comes back): Qt asks the last installed first, and this one stops it.
void tellEnabledChangesOfFocusOnly(QWidget* root);

} // namespace vexo::ui
