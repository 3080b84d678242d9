#pragma once

#include "app/ui/kit/services/UiServices.h"
#include "app/ui/kit/widgets/InlineMessage.h"
#include "app/ui/workspace/ConsolePanel.h"
#include "app/ui/workspace/Screen.h"
#include "app/ui/workspace/ScreenFactory.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class QVBoxLayout;

namespace vexo {
class AppModel;
}

namespace vexo::ui {

class Sidebar;
class StatusBar;
class WorkspaceToolbar;

// The detailed face of the window: the sidebar of five screens on the left;
// on the right the "Limited access" banner while the model has an access
// notice, the selected screen, the console while it is visible, and the
// status bar. The selected screen is made anew from the factory each time it
// is chosen, and the workspace opens on the Overview each time the window
// turns to it. Its window title is the selected screen's title; a window
// that holds it takes that title while it is shown and gets its own back
// when it is hidden.
class AdvancedView : public QWidget {
    Q_OBJECT

public:
    AdvancedView(AppModel& model, const UiServices& services, ScreenFactory screens = standardScreens(),
        QWidget* parent = nullptr);

    Screen selection() const { return selection_; }
    // What choosing a sidebar row does; choosing the selected one changes nothing.
    void select(Screen screen);

    QWidget* currentScreen() const { return screen_; }
    // Null while the console is hidden.
    ConsolePanel* consolePanel() const { return console_; }
    // Null without an access notice.
    InlineMessage* accessBanner() const { return banner_; }
    StatusBar* statusBar() const { return statusBar_; }
    Sidebar* sidebar() const { return sidebar_; }
    WorkspaceToolbar* toolbar() const { return toolbar_; }

protected:
    // Tab and Shift-Tab move in reading order (ReadingOrder.h).
    bool focusNextPrevChild(bool next) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void showScreen(Screen screen);
    void updateBanner();
    void updateConsole();
    void applyTitle();

    AppModel& model_;
    UiServices services_;
    ScreenFactory screens_;
    Screen selection_ = Screen::dashboard;

    WorkspaceToolbar* toolbar_;
    Sidebar* sidebar_;
    QWidget* bannerArea_;
    QWidget* screenArea_;
    QWidget* consoleArea_;
    StatusBar* statusBar_;
    QPointer<QWidget> screen_;
    QPointer<InlineMessage> banner_;
    QPointer<ConsolePanel> console_;
    // The title the holding window had before the workspace showed.
    std::optional<QString> hostTitle_;
};

} // namespace vexo::ui
