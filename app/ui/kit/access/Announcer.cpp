#include "app/ui/kit/access/Announcer.h"

#include "app/ui/kit/access/AccessibleWidgets.h"

#include <QMetaObject>

namespace vexo::ui {

Announcer::Announcer(QWidget* parent)
    : QWidget(parent)
{
    // Before anything asks for the interface, which is kept.
    setAccessibleRole(this, QAccessible::Notification);
    setObjectName(QStringLiteral("announcer"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
    hide();
}

void Announcer::announce(const QString& text, const QString& details)
{
    if (!isParentShown() || text.isEmpty())
        return;
    QMetaObject::invokeMethod(
        this, [this, text, details] { speak(text, details); }, Qt::QueuedConnection);
}

bool Announcer::isParentShown() const
{
    return parentWidget() != nullptr && parentWidget()->isVisible();
}

void Announcer::speak(const QString& text, const QString& details)
{
    if (!isParentShown())
        return;
    setAccessibleName(text);
    setAccessibleDescription(details);
    // Qt tells its bridge of the showing, which speaks it; hidden at once, it
    // is not met again when the screen is walked or shown anew.
    show();
    hide();
}

} // namespace vexo::ui
