#pragma once

#include "core/engine/apps/InstalledApp.h"

#include <QRectF>

class QPainter;

namespace vexo {

// The pictures the desktop has for installed applications. Only the screens
// draw them, on the GUI thread while a QGuiApplication runs; the interface
// needs no QtGui of its own, so the model can carry it.
class AppIcons {
public:
    virtual ~AppIcons() = default;
    // Draws the desktop's picture of the application (the icon its desktop
    // entry names, else one found at its path) into `rect` (faded the
    // desktop's way when not enabled). False, with nothing drawn, when the
    // desktop has none: the screens then draw their own generic picture.
    virtual bool paintIcon(
        QPainter& painter, const QRectF& rect, const InstalledApp& app, bool isEnabled = true) const = 0;
};

// A program without the desktop: no application has a picture.
class NoAppIcons final : public AppIcons {
public:
    bool paintIcon(QPainter&, const QRectF&, const InstalledApp&, bool) const override { return false; }
};

} // namespace vexo
