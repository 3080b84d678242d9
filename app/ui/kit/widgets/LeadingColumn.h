#pragma once

#include <QString>

class QScrollArea;
class QWidget;

namespace vexo::ui {

// Sets up a screen's vertically scrolling page: no frame, no horizontal
// scrolling, the window's own background, and a content widget at most
// `maximumWidth` wide that keeps to the leading edge of a wider view.
// Returns the content widget; the scroll area, its canvas and the content
// are named "<name>.scroll", "<name>.canvas" and "<name>.content".
QWidget* makeLeadingColumn(QScrollArea& area, int maximumWidth, const QString& name);
// The same with the content centred in a wider view, for a page of tiles and
// cards that would otherwise leave a wide window's right half empty.
QWidget* makeCentredColumn(QScrollArea& area, int maximumWidth, const QString& name);

} // namespace vexo::ui
