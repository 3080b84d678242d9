#pragma once

#include "app/platform/AppIcons.h"

#include <QAbstractFileIconProvider>

namespace vexo {

// The desktop's pictures for application bundles: the icon theme's icon that
// a desktop entry in the bundle names, else the file-icon provider's icon
// for the bundle folder. Needs a QGuiApplication.
class DesktopAppIcons final : public AppIcons {
public:
    QIcon icon(const QString& bundlePath) const override;

private:
    QAbstractFileIconProvider provider_;
};

} // namespace vexo
