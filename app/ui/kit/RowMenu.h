#pragma once

#include <QPoint>

#include <functional>

class QAbstractItemView;
class QMenu;

namespace vexo::ui {

// Pops up the menu of the row under a position in the list's viewport (what
// `customContextMenuRequested` gives); `makeMenu` may answer nullptr for a row
// without one. The menu deletes itself once closed.
void popUpRowMenu(QAbstractItemView& list, const QPoint& position, const std::function<QMenu*(int row)>& makeMenu);

} // namespace vexo::ui
