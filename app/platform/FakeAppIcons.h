#pragma once

#include "app/platform/AppIcons.h"

#include <QHash>
#include <QIcon>
#include <QStringList>

namespace vexo {

// The test double: the icons a test planted by bundle path, a null icon for
// every other bundle, and the paths asked for. Needs QtGui, unlike the
// interface, so only GUI code and tests include it.
class FakeAppIcons final : public AppIcons {
public:
    QIcon icon(const QString& bundlePath) const override
    {
        asked.append(bundlePath);
        return planted.value(bundlePath);
    }

    QHash<QString, QIcon> planted;
    mutable QStringList asked;
};

} // namespace vexo
