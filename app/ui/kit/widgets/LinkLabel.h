#pragma once

#include <QLabel>

namespace vexo::ui {

// A label that holds a link people reach with Tab: it shows the focus ring
// round its text while the keyboard's focus is on it, as a button does.
// Qt's label shows nothing of the focus unless Tab itself picked the link.
class LinkLabel final : public QLabel {
    Q_OBJECT

public:
    explicit LinkLabel(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace vexo::ui
