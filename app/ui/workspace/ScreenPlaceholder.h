#pragma once

#include "app/ui/workspace/Screen.h"

#include <QWidget>

namespace vexo::ui {

// What the workspace shows for a screen that has not been built yet: the
// sidebar's symbol, title and summary, centred.
class ScreenPlaceholder : public QWidget {
    Q_OBJECT

public:
    explicit ScreenPlaceholder(Screen screen, QWidget* parent = nullptr);

    Screen screen() const { return screen_; }

private:
    Screen screen_;
};

} // namespace vexo::ui
