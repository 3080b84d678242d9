#pragma once

#include "app/ui/kit/UiServices.h"

#include <QWidget>

namespace vexo::ui::apps {

// A one-pixel separator line across the layout's width or height.
QWidget* makeDivider(Qt::Orientation orientation, QWidget* parent = nullptr);

// The small spinner of something that is loading or running.
QWidget* makeSmallSpinner(const UiServices& services, QWidget* parent = nullptr);

} // namespace vexo::ui::apps
