#pragma once

#include "app/platform/ActivationSource.h"

namespace vexo {

// Announces activation when the desktop makes the application the active one
// (QGuiApplication's application state turns active).
class ApplicationStateActivation final : public ActivationSource {
    Q_OBJECT

public:
    // Needs the QGuiApplication to exist.
    explicit ApplicationStateActivation(QObject* parent = nullptr);
};

} // namespace vexo
