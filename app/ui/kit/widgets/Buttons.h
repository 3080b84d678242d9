#pragma once

#include "app/ui/kit/style/Theme.h"

#include <QString>

class QPushButton;
class QWidget;

namespace vexo::ui {

enum class ControlSize { regular, small };

// Every actionable widget carries an object name (for tests, "screen.role")
// and an accessible name (what a screen reader says).
void nameControl(QWidget* widget, const QString& objectName, const QString& accessibleName);

// A standard push button; the title is shown as given (look it up first). The
// accessible name is the title.
QPushButton* makeButton(const QString& title, const QString& objectName, QWidget* parent = nullptr);
// The same with a symbol before the title.
QPushButton* makeButton(const QString& title, const QString& symbol, const QString& objectName,
    QWidget* parent = nullptr);
// A symbol-only button; its tooltip and accessible name are the help text.
QPushButton* makeSymbolButton(const QString& symbol, const QString& helpText, const QString& objectName,
    QWidget* parent = nullptr);

// The small control size uses the subheadline text and tighter padding.
void setControlSize(QWidget* control, ControlSize size);

} // namespace vexo::ui
