#pragma once

#include "core/engine/InstalledApp.h"

#include <QWidget>

class QPainter;
class QPalette;
class QRectF;

namespace vexo::ui::apps {

// Draws an application's picture into rect: the kit's drawn tile with the
// first letter of its name, grey for the system's own applications. This
// function is the one place where the desktop's icon (the model's
// appIcons()) would take over.
void paintApplicationIcon(QPainter& painter, const QRectF& rect, const InstalledApp& app, const QPalette& palette);

// The picture as a widget of a fixed size (the header's 48 × 48).
class ApplicationIconView : public QWidget {
    Q_OBJECT

public:
    ApplicationIconView(const InstalledApp& app, int pixelSize, QWidget* parent = nullptr);

    QSize sizeHint() const override { return { pixelSize_, pixelSize_ }; }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    InstalledApp app_;
    int pixelSize_;
};

} // namespace vexo::ui::apps
