#include "app/ui/kit/AccessibleWidgets.h"

#include "app/ui/kit/AccessibleRows.h"

#include <QAccessibleWidget>
#include <QVariant>
#include <QWidget>

namespace vexo::ui {
namespace {

constexpr const char* roleProperty = "vexoAccessibleRole";

} // namespace

void setAccessibleRole(QWidget* widget, QAccessible::Role role)
{
    // The factory has to be there before anything asks for the interface.
    installAccessibleInterfaces();
    widget->setProperty(roleProperty, static_cast<int>(role));
}

QAccessibleInterface* makeKitWidgetInterface(const QString&, QObject* object)
{
    if (object == nullptr || !object->isWidgetType())
        return nullptr;
    const QVariant role = object->property(roleProperty);
    if (!role.isValid())
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), static_cast<QAccessible::Role>(role.toInt()));
}

} // namespace vexo::ui
