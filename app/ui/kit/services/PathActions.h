#pragma once

#include <QString>

class QMenu;

namespace vexo {
class FileActionsService;
}

namespace vexo::ui {

// The two actions every listed file or folder offers in its context menu:
// "Show in Finder" (the file manager selects it) and "Copy path".
void addPathActions(QMenu& menu, const QString& path, FileActionsService& fileActions);

// Replaces the clipboard's content with the text, as plain text.
void copyPlainText(const QString& text);

} // namespace vexo::ui
