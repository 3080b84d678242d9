#pragma once

#include "app/shell/RootViews.h"

#include <QMainWindow>

namespace vexo {

class AppModel;

// The one main window: the content view over the model, sized for it.
class MainWindow final : public QMainWindow {
    Q_OBJECT

public:
    MainWindow(AppModel& model, const ViewFactory& content, QWidget* parent = nullptr);

    static constexpr int defaultWidth = 1000;
    static constexpr int defaultHeight = 760;
    static constexpr int minimumWidth = 920;
    static constexpr int minimumHeight = 720;

    // The sizes above are the content's; the window's menu bar (which other
    // systems keep at the top of the screen) comes on top of them. Call once
    // the menus are in place.
    void fitToMenuBar();

signals:
    // Sent once, after the window was first shown, so start-up work begins
    // when the window can already paint.
    void firstShown();

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool hasBeenShown_ = false;
};

} // namespace vexo
