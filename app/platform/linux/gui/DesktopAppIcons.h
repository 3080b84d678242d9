#pragma once

#include "app/platform/AppIcons.h"

#include <QAbstractFileIconProvider>
#include <QHash>
#include <QIcon>

namespace vexo {

// The desktop's pictures for application bundles: the icon theme's icon that
// a desktop entry in the bundle names, else the file-icon provider's icon
// for the bundle folder. Each bundle is looked up once. Needs a
// QGuiApplication.
class DesktopAppIcons final : public AppIcons {
public:
    bool paintIcon(QPainter& painter, const QRectF& rect, const QString& bundlePath, bool isEnabled) const override;

    // The icon drawn for the bundle; null when the desktop has none.
    QIcon icon(const QString& bundlePath) const;

private:
    QAbstractFileIconProvider provider_;
    mutable QHash<QString, QIcon> icons_;
};

} // namespace vexo
