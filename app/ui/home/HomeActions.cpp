#include "app/ui/home/HomeActions.h"

#include "app/ui/home/HomeButtons.h"
#include "app/ui/kit/widgets/Buttons.h"

#include <algorithm>
#include <utility>


namespace vexo::ui {
namespace {

constexpr int buttonSpacing = 12;

// The part of a button that lines up with the area: its capsule, or all of it.
QRect visibleRect(const QAbstractButton* button)
{
    if (const auto* capsule = qobject_cast<const CapsuleButton*>(button))
        return capsule->capsuleRect().toRect();
    return button->rect();
}

QMargins outerMargins(const QAbstractButton* button)
{
    if (const auto* capsule = qobject_cast<const CapsuleButton*>(button))
        return capsule->shadowMargins();
    return {};
}

} // namespace

HomeActions::HomeActions(const AnimationClock& clock, bool reducesMotion, QWidget* parent)
    : QWidget(parent)
    , clock_(clock)
    , reducesMotion_(reducesMotion)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QString HomeActions::objectName(HomeAction action)
{
    switch (action) {
    case HomeAction::scan:
        return QStringLiteral("home.scanButton");
    case HomeAction::stop:
        return QStringLiteral("home.stopButton");
    case HomeAction::cleanNow:
        return QStringLiteral("home.cleanNowButton");
    case HomeAction::notNow:
        return QStringLiteral("home.notNowButton");
    case HomeAction::done:
        return QStringLiteral("home.doneButton");
    case HomeAction::tryAgain:
        return QStringLiteral("home.tryAgainButton");
    case HomeAction::chooseInDetails:
        return QStringLiteral("home.chooseInDetailsButton");
    }
    return {};
}

void HomeActions::setButtons(const QList<HomeButton>& buttons)
{
    if (buttons == buttons_)
        return;
    const bool sameButtons = buttons.size() == buttons_.size()
        && std::equal(buttons.begin(), buttons.end(), buttons_.begin(), [](const HomeButton& a, const HomeButton& b) {
               return a.title == b.title && a.style == b.style && a.action == b.action;
           });
    buttons_ = buttons;
    if (sameButtons) {
        for (qsizetype i = 0; i < buttons.size(); ++i)
            widgets_[i]->setEnabled(buttons[i].isEnabled);
        return;
    }
    // The next phase's main button takes the focus from the old buttons, so
    // Return and Space go on working for a keyboard user.
    // While another window (a question) is active, Qt moves this window's
    // focus on its own when a button goes, to whatever comes first in reading
    // order (Details): the step the answer started still takes it.
    QWidget* focus = window()->focusWidget();
    const bool hadFocus = focus == nullptr || !focus->isVisible() || !window()->isActiveWindow()
        || std::find(widgets_.begin(), widgets_.end(), focus) != widgets_.end();
    // The new buttons come first and take the focus before the old ones go:
    // a focused button that goes first would hand the focus to the next
    // control in the window (Details, "Remove unused apps"), which a screen
    // reader then reads out on the way.
    const QList<QAbstractButton*> old = std::exchange(widgets_, {});
    for (const HomeButton& button : buttons) {
        QAbstractButton* widget = nullptr;
        switch (button.style) {
        case HomeButtonStyle::big:
            widget = new BigButton(button.title, this);
            break;
        case HomeButtonStyle::soft:
            widget = new SoftButton(button.title, this);
            break;
        case HomeButtonStyle::plain:
            widget = new PlainTextButton(button.title, this);
            break;
        }
        if (auto* capsule = qobject_cast<CapsuleButton*>(widget))
            capsule->setPressMotion(clock_, reducesMotion_);
        nameControl(widget, objectName(button.action), button.title);
        widget->setEnabled(button.isEnabled);
        const HomeAction action = button.action;
        connect(widget, &QAbstractButton::clicked, this, [this, action] { emit triggered(action); });
        widget->show();
        widgets_.append(widget);
    }
    placeButtons();
    updateGeometry();
    if (hadFocus && isVisible())
        focusMainButton();
    // The old buttons may be the sender of the click that got here, so they
    // are deleted once control is back in the event loop; taken out at once.
    for (QAbstractButton* widget : old) {
        widget->hide();
        widget->setParent(nullptr);
        widget->deleteLater();
    }
}

void HomeActions::focusMainButton()
{
    QAbstractButton* main = defaultButton();
    if (main == nullptr || !main->isEnabled()) {
        const auto usable = std::find_if(
            widgets_.begin(), widgets_.end(), [](const QAbstractButton* widget) { return widget->isEnabled(); });
        main = usable != widgets_.end() ? *usable : nullptr;
    }
    if (main != nullptr)
        main->setFocus(Qt::OtherFocusReason);
}

void HomeActions::setAreaHeight(int height)
{
    if (height == areaHeight_)
        return;
    areaHeight_ = height;
    updateGeometry();
}

QAbstractButton* HomeActions::defaultButton() const
{
    for (qsizetype i = 0; i < buttons_.size(); ++i) {
        if (buttons_[i].isDefault)
            return widgets_[i];
    }
    return nullptr;
}

QAbstractButton* HomeActions::button(HomeAction action) const
{
    for (qsizetype i = 0; i < buttons_.size(); ++i) {
        if (buttons_[i].action == action)
            return widgets_[i];
    }
    return nullptr;
}

QSize HomeActions::sizeHint() const
{
    int width = 0;
    int bottom = 0;
    for (const QAbstractButton* widget : widgets_) {
        const QSize hint = widget->sizeHint();
        const QMargins margins = outerMargins(widget);
        width = std::max(width, hint.width());
        bottom += (bottom > 0 ? buttonSpacing : 0) + hint.height() - margins.top() - margins.bottom();
    }
    return { width, std::max(areaHeight_, bottom) };
}

void HomeActions::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeButtons();
}

void HomeActions::placeButtons()
{
    // Each button's visible part starts where the one above ends plus the
    // spacing; a shadow margin may reach above the area's top edge.
    int top = 0;
    for (QAbstractButton* widget : std::as_const(widgets_)) {
        const QSize hint = widget->sizeHint();
        widget->resize(hint);
        const QRect visible = visibleRect(widget);
        widget->move((width() - hint.width()) / 2, top - visible.top());
        top += visible.height() + buttonSpacing;
    }
}

} // namespace vexo::ui
