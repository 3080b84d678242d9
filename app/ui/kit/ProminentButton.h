#pragma once

#include <QPushButton>

namespace vexo::ui {

// A filled push button in the accent colour with white text: the default
// action of a screen or placeholder. The title is shown as given, after the
// button's icon when it has one (give it a white one).
class ProminentButton : public QPushButton {
    Q_OBJECT

public:
    explicit ProminentButton(const QString& title, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The icon and the space after it; 0 without an icon.
    int iconWidth() const;
};

} // namespace vexo::ui
