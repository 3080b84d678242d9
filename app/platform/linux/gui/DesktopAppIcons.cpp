#include "app/platform/linux/gui/DesktopAppIcons.h"

#include "app/platform/linux/DesktopEntryIcon.h"

#include <QFileInfo>
#include <QPainter>

namespace vexo {

bool DesktopAppIcons::paintIcon(QPainter& painter, const QRectF& rect, const QString& bundlePath, bool isEnabled) const
{
    const QIcon found = icon(bundlePath);
    if (found.isNull())
        return false;
    found.paint(&painter, rect.toAlignedRect(), Qt::AlignCenter, isEnabled ? QIcon::Normal : QIcon::Disabled);
    return true;
}

QIcon DesktopAppIcons::icon(const QString& bundlePath) const
{
    if (const auto cached = icons_.constFind(bundlePath); cached != icons_.constEnd())
        return *cached;
    QIcon found;
    if (const auto name = desktopEntryIconName(bundlePath); name && QIcon::hasThemeIcon(*name))
        found = QIcon::fromTheme(*name);
    else
        found = provider_.icon(QFileInfo(bundlePath));
    icons_.insert(bundlePath, found);
    return found;
}

} // namespace vexo
