#include "app/shell/GtkAccessibilityBridge.h"

#include <QtGlobal>

namespace vexo {
namespace {

constexpr const char* variable = "NO_AT_BRIDGE";

} // namespace

GtkAccessibilityBridgeOff::GtkAccessibilityBridgeOff()
{
    // Whatever its value: the user's choice stands.
    if (qEnvironmentVariableIsSet(variable))
        return;
    isSetHere_ = qputenv(variable, QByteArrayLiteral("1"));
}

void GtkAccessibilityBridgeOff::restoreEnvironment()
{
    if (!isSetHere_)
        return;
    qunsetenv(variable);
    isSetHere_ = false;
}

} // namespace vexo
