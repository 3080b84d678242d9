#include "app/ui/kit/access/Announcer.h"

#include "app/ui/kit/access/AccessibleWidgets.h"

#include <QCoreApplication>
#include <QEvent>

#include <utility>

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

namespace {

// An announcement waiting for its turn.
class Announcement final : public QEvent {
public:
    static QEvent::Type type()
    {
        static const auto registered = static_cast<QEvent::Type>(QEvent::registerEventType());
        return registered;
    }

    Announcement(QString text, QString details)
        : QEvent(type())
        , text(std::move(text))
        , details(std::move(details))
    {
    }

    const QString text;
    const QString details;
};

} // namespace

void Announcer::announce(const QString& text, const QString& details)
{
    if (!isParentShown() || text.isEmpty())
        return;
    // Below the events the step's end posted too (a control given back the
    // focus): Orca clears its queue of what is not the focus's when a focus
    // comes late into a long queue, and the announcement would go with it.
    QCoreApplication::postEvent(this, new Announcement(text, details), Qt::LowEventPriority);
}

bool Announcer::event(QEvent* event)
{
    if (event->type() != Announcement::type())
        return QWidget::event(event);
    const auto* announcement = static_cast<Announcement*>(event);
    speak(announcement->text, announcement->details);
    return true;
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
