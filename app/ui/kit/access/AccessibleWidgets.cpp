#include "app/ui/kit/access/AccessibleWidgets.h"

#include "app/model/Texts.h"
#include "app/ui/kit/access/AccessibleRows.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QVariant>
#include <QWidget>

namespace vexo::ui {
namespace {

constexpr const char* roleProperty = "vexoAccessibleRole";
constexpr const char* fractionProperty = "vexoAccessibleFraction";
constexpr double percent = 100;

// A progress bar's value, as Qt's own progress bar reports it: a number
// between its minimum and maximum, here a percentage.
class AccessibleProgress final : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit AccessibleProgress(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::ProgressBar)
    {
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override
    {
        // The value as a screen reader says it, when asked for the value.
        if (kind == QAccessible::Value)
            return QString::number(qRound(currentValue().toDouble())) + QLatin1Char('%');
        return QAccessibleWidget::text(kind);
    }

    QVariant currentValue() const override { return widget()->property(fractionProperty).toDouble() * percent; }
    void setCurrentValue(const QVariant&) override { }
    QVariant maximumValue() const override { return percent; }
    QVariant minimumValue() const override { return 0.0; }
    QVariant minimumStepSize() const override { return 0.0; }
};

constexpr const char* expandedProperty = "vexoAccessibleExpanded";
const QString expandAction = QStringLiteral("expand");
const QString collapseAction = QStringLiteral("collapse");

class AccessibleDisclosure final : public QAccessibleWidget {
public:
    explicit AccessibleDisclosure(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::Button)
    {
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        state.expanded = isExpanded();
        state.collapsed = !isExpanded();
        return state;
    }

    QStringList actionNames() const override
    {
        return { pressAction(), isExpanded() ? collapseAction : expandAction };
    }

    QString localizedActionName(const QString& action) const override
    {
        if (action == expandAction)
            return translated("Expand");
        if (action == collapseAction)
            return translated("Collapse");
        return QAccessibleWidget::localizedActionName(action);
    }

    void doAction(const QString& action) override
    {
        auto* button = qobject_cast<QAbstractButton*>(widget());
        if (button == nullptr || !button->isEnabled())
            return;
        if (action == pressAction() || (action == expandAction && !isExpanded())
            || (action == collapseAction && isExpanded()))
            button->click();
    }

private:
    bool isExpanded() const { return widget()->property(expandedProperty).toBool(); }
};

constexpr const char* pickerProperty = "vexoAccessiblePicker";

class AccessiblePicker final : public QAccessibleWidget {
public:
    explicit AccessiblePicker(QComboBox* picker)
        : QAccessibleWidget(picker, QAccessible::ComboBox)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value)
            return picker()->currentText();
        return QAccessibleWidget::text(kind);
    }

    QStringList actionNames() const override
    {
        return QStringList { showMenuAction(), pressAction() } + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override
    {
        if (action == showMenuAction() || action == pressAction()) {
            if (picker()->isEnabled())
                picker()->showPopup();
            return;
        }
        QAccessibleWidget::doAction(action);
    }

private:
    QComboBox* picker() const { return static_cast<QComboBox*>(widget()); }
};

} // namespace

void namePicker(QComboBox* picker, const QString& objectName, const QString& label)
{
    // Before the name: setting it can make the interface, which is kept.
    installAccessibleInterfaces();
    picker->setProperty(pickerProperty, true);
    picker->setObjectName(objectName);
    picker->setAccessibleName(label);
}

void setAccessibleExpanded(QWidget* button, bool expanded)
{
    installAccessibleInterfaces();
    const QVariant before = button->property(expandedProperty);
    button->setProperty(expandedProperty, expanded);
    if (before.isValid() && before.toBool() != expanded && QAccessible::isActive()) {
        QAccessible::State changed;
        changed.expanded = true;
        changed.collapsed = true;
        QAccessibleStateChangeEvent event(button, changed);
        QAccessible::updateAccessibility(&event);
    }
}

void setAccessibleProgress(QWidget* widget, double fraction)
{
    const QVariant before = widget->property(fractionProperty);
    setAccessibleRole(widget, QAccessible::ProgressBar);
    widget->setProperty(fractionProperty, fraction);
    if (before.isValid() && before.toDouble() != fraction && QAccessible::isActive()) {
        QAccessibleValueChangeEvent event(widget, fraction * percent);
        QAccessible::updateAccessibility(&event);
    }
}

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
    if (auto* picker = qobject_cast<QComboBox*>(object); picker != nullptr && picker->property(pickerProperty).toBool())
        return new AccessiblePicker(picker);
    if (object->property(expandedProperty).isValid())
        return new AccessibleDisclosure(static_cast<QWidget*>(object));
    const QVariant role = object->property(roleProperty);
    if (!role.isValid())
        return nullptr;
    const auto kind = static_cast<QAccessible::Role>(role.toInt());
    if (kind == QAccessible::ProgressBar)
        return new AccessibleProgress(static_cast<QWidget*>(object));
    return new QAccessibleWidget(static_cast<QWidget*>(object), kind);
}

} // namespace vexo::ui
