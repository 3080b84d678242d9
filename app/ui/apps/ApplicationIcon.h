#pragma once

#include "core/engine/apps/InstalledApp.h"

#include <QWidget>

class QPainter;
class QPalette;
class QRectF;

namespace vexo {
class AppIcons;
}

namespace vexo::ui::apps {

// Draws an application's picture into rect: the desktop's icon for it (its
// desktop entry's, from the icon theme) as the removal sheet shows it, and
// only where the desktop has none the kit's drawn tile with the first letter
// of its name, grey for the system's own applications.
void paintApplicationIcon(
    QPainter& painter, const QRectF& rect, const InstalledApp& app, const QPalette& palette, const AppIcons& icons);

// The picture as a widget of a fixed size (the header's 48 × 48).
class ApplicationIconView : public QWidget {
    Q_OBJECT

public:
    ApplicationIconView(const InstalledApp& app, const AppIcons& icons, int pixelSize, QWidget* parent = nullptr);

    QSize sizeHint() const override { return { pixelSize_, pixelSize_ }; }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    InstalledApp app_;
    const AppIcons& icons_;
    int pixelSize_;
};

} // namespace vexo::ui::apps
