#pragma once

#include "app/ui/workspace/Screen.h"

#include <QAbstractButton>

namespace vexo::ui {

class SymbolView;
class TextLabel;

// One entry of the workspace's sidebar: the screen's symbol, title and
// summary (two lines when it needs them), on an accent tint while selected.
// The whole row takes clicks. Checked means selected; a click only selects.
class SidebarRow : public QAbstractButton {
    Q_OBJECT

public:
    explicit SidebarRow(Screen screen, QWidget* parent = nullptr);

    Screen screen() const { return screen_; }
    bool isSelected() const { return isChecked(); }
    void setSelected(bool selected);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    // Clicking a selected row leaves it selected.
    void nextCheckState() override { }

private:
    Screen screen_;
    SymbolView* symbol_;
    TextLabel* title_;
    TextLabel* summary_;
};

} // namespace vexo::ui
