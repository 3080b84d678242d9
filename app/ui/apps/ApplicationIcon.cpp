#include "app/ui/apps/ApplicationIcon.h"

#include "app/platform/AppIcons.h"

#include "app/ui/kit/widgets/AppIconView.h"

#include <QPainter>

namespace vexo::ui::apps {

void paintApplicationIcon(
    QPainter& painter, const QRectF& rect, const InstalledApp& app, const QPalette& palette, const AppIcons& icons)
{
    if (icons.paintIcon(painter, rect, app))
        return;
    paintGenericAppIcon(painter, rect, QString::fromStdString(app.name), palette,
        app.isSystemOwned ? ThemeColor::gray : ThemeColor::accent);
}

ApplicationIconView::ApplicationIconView(const InstalledApp& app, const AppIcons& icons, int pixelSize, QWidget* parent)
    : QWidget(parent)
    , app_(app)
    , icons_(icons)
    , pixelSize_(pixelSize)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ApplicationIconView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintApplicationIcon(painter, QRectF(rect()), app_, palette(), icons_);
}

} // namespace vexo::ui::apps
