#include "app/platform/linux/gui/ApplicationStateActivation.h"

#include <QGuiApplication>

namespace vexo {

ApplicationStateActivation::ApplicationStateActivation(QObject* parent)
    : ActivationSource(parent)
{
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            emit activated();
    });
}

} // namespace vexo
