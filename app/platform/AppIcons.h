#pragma once

#include <QString>

class QIcon;

namespace vexo {

// The pictures of installed applications. Only the screens ask for them, on
// the GUI thread while a QGuiApplication runs; the interface names QIcon
// without needing it, so the model can carry the service without QtGui.
class AppIcons {
public:
    virtual ~AppIcons() = default;
    // The picture of the application bundle at `bundlePath`, or a null icon
    // when the desktop has none (the screens then draw their generic one).
    virtual QIcon icon(const QString& bundlePath) const = 0;
};

} // namespace vexo
