#pragma once

#include <QList>
#include <QWidget>

class QAction;
class QHBoxLayout;
class QPushButton;
class QToolButton;

namespace vexo::ui {

class TextLabel;

// The strip across the top of the workspace: "Home" over the sidebar, the
// selected screen's title over the screen and, at the trailing edge, the
// screen's own buttons (the actions the screen widget carries).
class WorkspaceToolbar : public QWidget {
    Q_OBJECT

public:
    explicit WorkspaceToolbar(int sidebarWidth, QWidget* parent = nullptr);

    static constexpr int barHeight = 38;

    QPushButton* homeButton() const { return home_; }
    void setTitle(const QString& title);
    QString title() const;
    // One button per action, each following its action's text, icon, help
    // text and enabled state; the previous screen's buttons go.
    void setScreenActions(const QList<QAction*>& actions);
    QList<QToolButton*> screenButtons() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPushButton* home_;
    TextLabel* title_;
    QWidget* screenButtons_;
};

} // namespace vexo::ui
