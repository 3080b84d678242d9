#pragma once

#include <QList>

class QWidget;

namespace vexo::ui {

// Lines up the first text baselines of widgets that sit top-aligned in one
// row but differ in font: each one whose font has a smaller ascent than the
// largest gets that much more top margin.
void alignFirstBaselines(const QList<QWidget*>& widgets);

} // namespace vexo::ui
