#pragma once

#include "app/ui/kit/style/Theme.h"
#include "core/engine/apps/InstalledApp.h"

#include <QWidget>

class QPainter;

namespace vexo {
class AppIcons;
}

namespace vexo::ui {

// The program's own picture of an application the desktop has no icon for:
// a rounded tile in the tint with the first letter of the name in white.
void paintGenericAppIcon(QPainter& painter, const QRectF& rect, const QString& name, const QPalette& palette,
    ThemeColor tint = ThemeColor::accent);

// An application's picture at a fixed size: the icon service's picture of
// the bundle, else the generic tile. The service is asked as the view is
// drawn, so a long list asks only for the rows it shows.
class AppIconView : public QWidget {
    Q_OBJECT

public:
    // `icons` must outlive the view (the model's service does).
    AppIconView(const AppIcons& icons, InstalledApp app, int pixelSize, QWidget* parent = nullptr);

    void setTint(ThemeColor tint);

    QSize sizeHint() const override { return { pixelSize_, pixelSize_ }; }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const AppIcons& icons_;
    InstalledApp app_;
    int pixelSize_;
    ThemeColor tint_ = ThemeColor::accent;
};

} // namespace vexo::ui
