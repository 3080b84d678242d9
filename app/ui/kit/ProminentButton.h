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

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace vexo::ui
