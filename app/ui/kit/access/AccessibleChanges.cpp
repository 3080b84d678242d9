#include "app/ui/kit/access/AccessibleChanges.h"

#include <QChildEvent>
#include <QEvent>
#include <QWidget>

namespace vexo::ui {
namespace {

// Qt tells the reader of an enabled change in QWidget::changeEvent, so the
// event stops here for every widget but the focus; they are repainted in
// their new look as Qt would have done.
class EnabledChangeFilter final : public QObject {
public:
    explicit EnabledChangeFilter(QWidget* root)
        : QObject(root)
    {
        watch(root);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ChildAdded) {
            if (QObject* child = static_cast<QChildEvent*>(event)->child(); child->isWidgetType())
                watch(static_cast<QWidget*>(child));
            return false;
        }
        if (event->type() != QEvent::EnabledChange)
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->hasFocus())
            return false;
        widget->update();
        return true;
    }

private:
    void watch(QWidget* widget)
    {
        widget->installEventFilter(this);
        for (QObject* child : widget->children()) {
            if (child->isWidgetType())
                watch(static_cast<QWidget*>(child));
        }
    }
};

} // namespace

void setAccessibleNameIfChanged(QWidget* widget, const QString& name)
{
    if (widget->accessibleName() != name)
        widget->setAccessibleName(name);
}

void setAccessibleDescriptionIfChanged(QWidget* widget, const QString& description)
{
    if (widget->accessibleDescription() != description)
        widget->setAccessibleDescription(description);
}

void tellEnabledChangesOfFocusOnly(QWidget* root)
{
    new EnabledChangeFilter(root);
}

} // namespace vexo::ui
