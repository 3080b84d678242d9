#pragma once

#include "core/format/Localized.h"

#include <QString>

namespace vexo::ui {

// Stand-in until the application's text lookup lands.
inline QString lookedUp(const QString& key)
{
    return QString::fromStdString(vexo::localizedText(key.toStdString()));
}

} // namespace vexo::ui
