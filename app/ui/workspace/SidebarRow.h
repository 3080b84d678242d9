#pragma once

#include "app/ui/workspace/Screen.h"

#include <QStringList>

class QPainter;
class QPalette;
class QRect;

namespace vexo::ui {

// One entry of the workspace's sidebar: the screen's symbol, title and
// summary (two lines when it needs them), on an accent tint with the symbol
// in the accent colour and the title semibold while selected. The sidebar's
// list paints one for each row it draws (SidebarRowDelegate).
class SidebarRow {
public:
    SidebarRow(Screen screen, bool isSelected);

    Screen screen() const { return screen_; }
    bool isSelected() const { return isSelected_; }

    // The summary's lines in a row of the given width; the row grows to show
    // both rather than cutting the summary to one.
    QStringList summaryLines(int width) const;
    int height(int width) const;
    void paint(QPainter& painter, const QRect& rect, const QPalette& palette) const;

private:
    Screen screen_;
    bool isSelected_;
};

} // namespace vexo::ui
