#include "app/ui/kit/access/FocusReturn.h"

#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QPointer>
#include <QWidget>

namespace vexo::ui {
namespace {

constexpr const char* returnsFocusProperty = "vexoReturnsFocus";

// One for the application. It remembers the marked control that is its
// window's focus widget (also while an alert has the keyboard), notices when
// that control is disabled or hidden, follows where Qt moves the focus then,
// and gives it back once the control is usable again.
class FocusReturner final : public QObject {
public:
    explicit FocusReturner(QObject* parent)
        : QObject(parent)
    {
        connect(qApp, &QApplication::focusChanged, this, &FocusReturner::focusChanged);
    }

    void watch(QWidget* control, QWidget* standIn)
    {
        control->installEventFilter(this);
        connect(control, &QObject::destroyed, this, [this, control] { standIns_.remove(control); });
        if (standIn != nullptr) {
            standIns_.insert(control, standIn);
            standIn->installEventFilter(this);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::EnabledChange && type != QEvent::Hide && type != QEvent::Show)
            return QObject::eventFilter(watched, event);
        auto* control = static_cast<QWidget*>(watched);
        if (control == focused_ && !isUsable(control)) {
            // Its window is not the active one (an alert is open): Qt moved
            // the window's focus without telling the application.
            lost(control, control->window()->focusWidget());
        } else if ((control == lost_ || (lost_ != nullptr && control == standIns_.value(lost_)))
            && (type == QEvent::EnabledChange || type == QEvent::Show)) {
            // Once the event is done: a shown widget is not visible yet.
            QMetaObject::invokeMethod(this, &FocusReturner::giveBack, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static bool isUsable(const QWidget* widget) { return widget->isEnabled() && widget->isVisible(); }
    static bool isMarked(const QWidget* widget)
    {
        return widget != nullptr && widget->property(returnsFocusProperty).toBool();
    }

    void lost(QWidget* control, QWidget* fellTo)
    {
        focused_ = nullptr;
        lost_ = control;
        fellTo_ = fellTo;
    }

    void focusChanged(QWidget* old, QWidget* now)
    {
        if (old != nullptr && old == focused_ && !isUsable(old)) {
            lost(old, now);
            return;
        }
        // Qt moves the focus on again when where it fell goes too.
        if (old != nullptr && old == fellTo_ && !isUsable(old)) {
            fellTo_ = now;
            return;
        }
        if (now == nullptr)
            return;
        // Elsewhere in the same window: the person (or the program) chose
        // where the focus goes. Another window (an alert) changes nothing.
        if (lost_ != nullptr && now != fellTo_ && now->window() == lost_->window())
            lost_ = nullptr;
        if (isMarked(now))
            focused_ = now;
        else if (focused_ != nullptr && now->window() == focused_->window())
            focused_ = nullptr;
    }

    void giveBack()
    {
        QWidget* control = lost_;
        if (control != nullptr && !isUsable(control))
            control = standIns_.value(control);
        if (control == nullptr || !isUsable(control))
            return;
        QWidget* focus = control->window()->focusWidget();
        const bool stillWhereItFell = focus == nullptr || focus == fellTo_ || !isUsable(focus);
        lost_ = nullptr;
        fellTo_ = nullptr;
        if (stillWhereItFell)
            control->setFocus(Qt::OtherFocusReason);
    }

    // What takes the focus for a control that went, by control.
    QHash<QWidget*, QPointer<QWidget>> standIns_;
    QPointer<QWidget> focused_;
    QPointer<QWidget> lost_;
    QPointer<QWidget> fellTo_;
};

} // namespace

void returnFocusWhenUsable(QWidget* control, QWidget* standIn)
{
    static QPointer<FocusReturner> returner;
    if (returner == nullptr)
        returner = new FocusReturner(qApp);
    control->setProperty(returnsFocusProperty, true);
    returner->watch(control, standIn);
}

} // namespace vexo::ui
