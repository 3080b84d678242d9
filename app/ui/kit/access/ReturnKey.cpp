#include "app/ui/kit/access/ReturnKey.h"

#include "app/ui/kit/access/ApplicationFilter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QRadioButton>

namespace vexo::ui {
namespace {

// A shortcut fires only when the focus widget leaves its ShortcutOverride
// unaccepted; accepting it hands Return to the button as a key press.
class ReturnKeyFilter final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (!returnPresses(watched, *key))
            return false;
        if (type == QEvent::ShortcutOverride) {
            key->accept();
            return false;
        }
        // Held down, it presses once.
        if (!key->isAutoRepeat())
            static_cast<QAbstractButton*>(watched)->click();
        return true;
    }
};

} // namespace

bool returnPresses(const QObject* widget, const QKeyEvent& key)
{
    if (key.key() != Qt::Key_Return && key.key() != Qt::Key_Enter)
        return false;
    if ((key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    const auto* button = qobject_cast<const QAbstractButton*>(widget);
    if (button == nullptr || qobject_cast<const QCheckBox*>(button) != nullptr
        || qobject_cast<const QRadioButton*>(button) != nullptr)
        return false;
    return button->isEnabled() && button->isVisible() && button->hasFocus();
}

void pressFocusedButtonsWithReturn()
{
    installApplicationFilterOnce<ReturnKeyFilter>();
}

} // namespace vexo::ui
