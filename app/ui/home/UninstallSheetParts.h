#pragma once

#include <QString>

class QPushButton;
class QWidget;

namespace vexo::ui {

// The sheet's quieter buttons: the home screen's soft capsule.
QPushButton* makeSheetSoftButton(const QString& title, const QString& objectName, QWidget* parent = nullptr);
// The orange-to-pink pill of a row.
QPushButton* makeSheetPillButton(const QString& title, const QString& objectName, QWidget* parent = nullptr);
// A horizontal divider, inset from the leading edge.
QWidget* makeSheetDivider(int leadingInset, QWidget* parent = nullptr);

} // namespace vexo::ui
