#pragma once

#include "app/ui/kit/access/AccessibleRows.h"

#include <QPoint>
#include <QString>

#include <functional>

class QAbstractItemView;
class QMenu;

namespace vexo::ui {

// Pops up the menu of the row under a position in the list's viewport (what
// `customContextMenuRequested` gives); `makeMenu` may answer nullptr for a row
// without one. The menu deletes itself once closed; while open it belongs to
// the list, where a screen reader finds it after the rows.
void popUpRowMenu(QAbstractItemView& list, const QPoint& position, const std::function<QMenu*(int row)>& makeMenu);

// A row's context menu as its actions for a screen reader, in the menu's
// order, each named by the words its item shows ("Copy path"). The one whose
// object name is `pressObjectName` comes first as what Return does on the
// row. Each action makes the menu again and triggers its item, so the menu
// stays the one place that says what a row offers.
RowActions menuRowActions(std::function<QMenu*(int row)> makeMenu, const QString& pressObjectName = {});

} // namespace vexo::ui
