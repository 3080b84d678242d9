#pragma once

#include "core/engine/InstalledApp.h"

#include <QWidget>

class QPainter;
class QPalette;
class QRectF;

namespace vexo::ui::apps {

// Draws an application's picture into rect. Bundles carry no icon this
// desktop can draw, so every application gets the same drawn tile with the
// first letter of its name; this function is the one place a reader of the
// bundle's own icon would take over.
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
