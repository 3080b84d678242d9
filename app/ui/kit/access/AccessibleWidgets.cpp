#include "app/ui/kit/access/AccessibleWidgets.h"

#include "app/model/Texts.h"
#include "app/ui/kit/access/AccessibleRows.h"
#include "app/ui/kit/access/ReadingOrder.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QDesktopServices>
#include <QMenu>
#include <QScrollArea>
#include <QTabWidget>
#include <QUrl>
#include <QVariant>
#include <QWidget>

namespace vexo::ui {
namespace {

constexpr const char* roleProperty = "vexoAccessibleRole";
constexpr const char* fractionProperty = "vexoAccessibleFraction";
constexpr const char* readingOrderProperty = "vexoAccessibleReadingOrder";
constexpr const char* leftOutProperty = "vexoAccessibleLeftOut";
constexpr const char* leavesOutProperty = "vexoAccessibleLeavesOut";
constexpr double percent = 100;

// Every interface of ours reads its widget's children as Qt does (no windows,
// no menus), less those left out, and in reading order when the widget asks
// for it. The properties are read at each call, so a child left out after
// the interface was made is still left out.
class AccessibleKitBase : public QAccessibleWidget {
public:
    explicit AccessibleKitBase(QWidget* widget, QAccessible::Role role = QAccessible::Client)
        : QAccessibleWidget(widget, role)
    {
    }

    int childCount() const override
    {
        return isReordered() ? static_cast<int>(children().size()) : QAccessibleWidget::childCount();
    }

    QAccessibleInterface* child(int index) const override
    {
        if (!isReordered())
            return QAccessibleWidget::child(index);
        const QList<QWidget*> all = children();
        return index >= 0 && index < all.size() ? QAccessible::queryAccessibleInterface(all.at(index)) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!isReordered())
            return QAccessibleWidget::indexOfChild(child);
        if (child == nullptr || child->object() == nullptr || !child->object()->isWidgetType())
            return -1;
        return static_cast<int>(children().indexOf(static_cast<QWidget*>(child->object())));
    }

private:
    // Qt's own list unless the children read in another order or one is left out.
    bool isReordered() const
    {
        return widget()->property(readingOrderProperty).toBool() || widget()->property(leavesOutProperty).toBool();
    }

    QList<QWidget*> children() const
    {
        QList<QWidget*> children;
        if (widget()->property(readingOrderProperty).toBool()) {
            children = childrenInReadingOrder(*widget());
        } else {
            for (QObject* object : widget()->children()) {
                if (object->isWidgetType() && !static_cast<QWidget*>(object)->isWindow())
                    children.append(static_cast<QWidget*>(object));
            }
        }
        children.removeIf([](const QWidget* child) {
            return qobject_cast<const QMenu*>(child) != nullptr || child->property(leftOutProperty).toBool();
        });
        return children;
    }
};

// A progress bar as a screen reader reads it: its name, and its value as a
// percentage (the value text, also its description). No value interface:
// the desktop's bridge offers "Increase" and "Decrease" on anything with
// one, and nobody can move a progress bar.
class AccessibleProgress final : public AccessibleKitBase {
public:
    explicit AccessibleProgress(QWidget* widget)
        : AccessibleKitBase(widget, QAccessible::ProgressBar)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value)
            return valueText();
        if (kind == QAccessible::Description) {
            const QString own = QAccessibleWidget::text(kind);
            return own.isEmpty() ? valueText() : own;
        }
        return QAccessibleWidget::text(kind);
    }

private:
    QString valueText() const
    {
        return QString::number(qRound(widget()->property(fractionProperty).toDouble() * percent)) + QLatin1Char('%');
    }
};

constexpr const char* expandedProperty = "vexoAccessibleExpanded";

// Named by the words, not by a code word: a screen reader may show the name.
QString expandAction()
{
    return translated("Expand");
}

QString collapseAction()
{
    return translated("Collapse");
}

class AccessibleDisclosure final : public AccessibleKitBase {
public:
    explicit AccessibleDisclosure(QWidget* widget)
        : AccessibleKitBase(widget, QAccessible::Button)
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
        return { pressAction(), isExpanded() ? collapseAction() : expandAction() };
    }

    void doAction(const QString& action) override
    {
        auto* button = qobject_cast<QAbstractButton*>(widget());
        if (button == nullptr || !button->isEnabled())
            return;
        if (action == pressAction() || (action == expandAction() && !isExpanded())
            || (action == collapseAction() && isExpanded()))
            button->click();
    }

private:
    bool isExpanded() const { return widget()->property(expandedProperty).toBool(); }
};

constexpr const char* pickerProperty = "vexoAccessiblePicker";

class AccessiblePicker final : public AccessibleKitBase {
public:
    explicit AccessiblePicker(QComboBox* picker)
        : AccessibleKitBase(picker, QAccessible::ComboBox)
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

// A widget of our own read by the role set with setAccessibleRole, which may
// change while it is shown.
class AccessibleKitWidget final : public AccessibleKitBase {
public:
    explicit AccessibleKitWidget(QWidget* widget)
        : AccessibleKitBase(widget)
    {
    }

    QAccessible::Role role() const override
    {
        const QVariant role = widget()->property(roleProperty);
        return role.isValid() ? static_cast<QAccessible::Role>(role.toInt()) : QAccessible::Client;
    }
};

// A container that hands its focus on: a scrolling page's viewport (to the
// page, which a screen reader already hears by name) and a tab widget (to
// its tab bar). It says nothing of the focus itself, else the focus reads
// twice, once as an unnamed "filler".
class AccessibleFocusPasser final : public AccessibleKitBase {
public:
    explicit AccessibleFocusPasser(QWidget* widget)
        : AccessibleKitBase(widget, QAccessible::Client)
    {
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.focusable = false;
        state.focused = false;
        return state;
    }

    QStringList actionNames() const override { return {}; }
};

bool passesFocusOn(const QString& className, QObject* object)
{
    if (qobject_cast<const QTabWidget*>(object) != nullptr)
        return true;
    const auto* widget = static_cast<QWidget*>(object);
    const auto* area = qobject_cast<const QScrollArea*>(widget->parentWidget());
    return className == QLatin1String("QWidget") && area != nullptr && area->viewport() == widget;
}

constexpr const char* linkProperty = "vexoAccessibleLink";

// A label that holds one link reads as that link: Press opens it with the
// desktop, as Return and a click do.
class AccessibleLink final : public AccessibleKitBase {
public:
    explicit AccessibleLink(QWidget* widget)
        : AccessibleKitBase(widget, QAccessible::Link)
    {
    }

    QStringList actionNames() const override
    {
        return QStringList { pressAction() } + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override
    {
        if (action == pressAction()) {
            if (widget()->isEnabled())
                QDesktopServices::openUrl(widget()->property(linkProperty).toUrl());
            return;
        }
        QAccessibleWidget::doAction(action);
    }
};

} // namespace

void readChildrenInReadingOrder(QWidget* widget)
{
    installAccessibleInterfaces();
    widget->setProperty(readingOrderProperty, true);
}

void leaveOutOfAccessibleTree(QWidget* widget)
{
    installAccessibleInterfaces();
    widget->setProperty(leftOutProperty, true);
    QWidget* parent = widget->parentWidget();
    if (parent == nullptr)
        return;
    parent->setProperty(leavesOutProperty, true);
    // Qt keeps the first interface made for a widget. One of Qt's own, made
    // before the child was left out, would go on listing it: it is dropped,
    // and the next ask makes ours.
    QAccessibleInterface* made = QAccessible::queryAccessibleInterface(parent);
    if (made != nullptr && dynamic_cast<AccessibleKitBase*>(made) == nullptr)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

void setAccessibleLink(QWidget* label, const QUrl& url)
{
    installAccessibleInterfaces();
    label->setProperty(linkProperty, url);
}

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
        QAccessibleEvent event(widget, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
    }
}

void setAccessibleRole(QWidget* widget, QAccessible::Role role)
{
    // The factory has to be there before anything asks for the interface.
    installAccessibleInterfaces();
    widget->setProperty(roleProperty, static_cast<int>(role));
}

QAccessibleInterface* makeKitWidgetInterface(const QString& className, QObject* object)
{
    if (object == nullptr || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (auto* picker = qobject_cast<QComboBox*>(object); picker != nullptr && picker->property(pickerProperty).toBool())
        return new AccessiblePicker(picker);
    if (object->property(expandedProperty).isValid())
        return new AccessibleDisclosure(widget);
    if (object->property(linkProperty).isValid())
        return new AccessibleLink(widget);
    if (passesFocusOn(className, object))
        return new AccessibleFocusPasser(widget);
    const QVariant role = object->property(roleProperty);
    if (object->property(readingOrderProperty).toBool() || object->property(leavesOutProperty).toBool())
        return new AccessibleKitWidget(widget);
    if (!role.isValid())
        return nullptr;
    if (static_cast<QAccessible::Role>(role.toInt()) == QAccessible::ProgressBar)
        return new AccessibleProgress(widget);
    return new AccessibleKitWidget(widget);
}

} // namespace vexo::ui
