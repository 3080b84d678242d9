#pragma once

#include <QWidget>

class QPushButton;

namespace vexo::ui {

class TextLabel;

// The strip across the top of the workspace: "Home" over the sidebar and
// the selected screen's title over the screen.
class WorkspaceToolbar : public QWidget {
    Q_OBJECT

public:
    explicit WorkspaceToolbar(int sidebarWidth, QWidget* parent = nullptr);

    static constexpr int barHeight = 38;

    QPushButton* homeButton() const { return home_; }
    void setTitle(const QString& title);
    QString title() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPushButton* home_;
    TextLabel* title_;
};

} // namespace vexo::ui
