#pragma once

#include "app/platform/AppIcons.h"

#include <QColor>
#include <QHash>
#include <QPainter>
#include <QStringList>

namespace vexo {

// The test double: a square of the colour a test planted for an
// application's path (its `url`), no picture for any other, and the paths
// asked for. Draws with
// QtGui, unlike the interface, so only GUI code and tests include it.
class FakeAppIcons final : public AppIcons {
public:
    bool paintIcon(QPainter& painter, const QRectF& rect, const InstalledApp& app, bool) const override
    {
        const QString bundlePath = QString::fromStdString(app.url);
        asked.append(bundlePath);
        const auto colour = planted.constFind(bundlePath);
        if (colour == planted.constEnd())
            return false;
        painter.fillRect(rect, *colour);
        return true;
    }

    QHash<QString, QColor> planted;
    mutable QStringList asked;
};

} // namespace vexo
