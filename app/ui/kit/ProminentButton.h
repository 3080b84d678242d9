#pragma once

#include <QPushButton>

namespace vexo::ui {

// A filled push button in the accent colour with white text: the default
// action of a screen or placeholder. The title is shown as given.
class ProminentButton : public QPushButton {
    Q_OBJECT

public:
    explicit ProminentButton(const QString& title, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace vexo::ui
