#include "app/platform/linux/gui/DesktopAppIcons.h"

#include "app/platform/linux/DesktopEntryIcon.h"

#include <QFileInfo>
#include <QIcon>

namespace vexo {

QIcon DesktopAppIcons::icon(const QString& bundlePath) const
{
    if (const auto name = desktopEntryIconName(bundlePath); name && QIcon::hasThemeIcon(*name))
        return QIcon::fromTheme(*name);
    return provider_.icon(QFileInfo(bundlePath));
}

} // namespace vexo
