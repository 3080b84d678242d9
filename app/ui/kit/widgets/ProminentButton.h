#pragma once

#include <QPushButton>

namespace vexo::ui {

// A push button filled with the accent colour, its title and icon white: the
// default action of a screen or placeholder. The style draws it as it draws
// a window's default button. The title is shown as given.
class ProminentButton : public QPushButton {
    Q_OBJECT

public:
    explicit ProminentButton(const QString& title, QWidget* parent = nullptr);

    QSize minimumSizeHint() const override { return sizeHint(); }

    // Filled with the system red instead: the action removes or changes
    // something for good.
    void setDestructive(bool destructive);
    bool isDestructive() const { return isDestructive_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool isDestructive_ = false;
};

} // namespace vexo::ui
