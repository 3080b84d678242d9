#pragma once

#include "app/platform/AppIcons.h"

#include <QAbstractFileIconProvider>
#include <QHash>
#include <QIcon>

namespace vexo {

// The desktop's pictures for applications: the icon their desktop entry
// names (an image file, or a name in the icon theme), for a bundle the theme
// icon a desktop entry inside it names, else the file-icon provider's icon
// for the application's file or folder. Each application is looked up once.
// Needs a QGuiApplication.
class DesktopAppIcons final : public AppIcons {
public:
    bool paintIcon(QPainter& painter, const QRectF& rect, const InstalledApp& app, bool isEnabled) const override;

    // The icon drawn for the application; null when the desktop has none.
    QIcon icon(const InstalledApp& app) const;

private:
    QAbstractFileIconProvider provider_;
    mutable QHash<QString, QIcon> icons_;
};

} // namespace vexo
