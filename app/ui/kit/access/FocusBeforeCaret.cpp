#include "app/ui/kit/access/FocusBeforeCaret.h"

#include "app/ui/kit/access/ApplicationFilter.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace vexo::ui {
namespace {

// An application-wide filter sees the focus arrive before the widget does,
// so before anything the widget does about it.
class FocusBeforeCaretFilter final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::FocusIn || !QAccessible::isActive() || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (widget != QApplication::focusWidget())
            return false;
        // Only what has a caret: every other control is told once, by Qt.
        QAccessibleInterface* element = QAccessible::queryAccessibleInterface(widget);
        if (element == nullptr || element->textInterface() == nullptr)
            return false;
        QAccessibleEvent focus(widget, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
        return false;
    }
};

} // namespace

void tellFocusBeforeCaretMoves()
{
    installApplicationFilterOnce<FocusBeforeCaretFilter>();
}

} // namespace vexo::ui
