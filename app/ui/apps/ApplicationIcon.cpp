#include "app/ui/apps/ApplicationIcon.h"

#include "app/ui/kit/AppIconView.h"

#include <QPainter>

namespace vexo::ui::apps {

void paintApplicationIcon(QPainter& painter, const QRectF& rect, const InstalledApp& app, const QPalette& palette)
{
    paintGenericAppIcon(painter, rect, QString::fromStdString(app.name), palette,
        app.isSystemOwned ? ThemeColor::gray : ThemeColor::accent);
}

ApplicationIconView::ApplicationIconView(const InstalledApp& app, int pixelSize, QWidget* parent)
    : QWidget(parent)
    , app_(app)
    , pixelSize_(pixelSize)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ApplicationIconView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintApplicationIcon(painter, QRectF(rect()), app_, palette());
}

} // namespace vexo::ui::apps
