#include "app/ui/kit/CheckBox.h"

#include "app/ui/kit/Theme.h"

#include <QEvent>

namespace vexo::ui {
namespace {

// `top` laid over the opaque `bottom`.
QColor over(const QColor& top, const QColor& bottom)
{
    const qreal alpha = top.alphaF();
    return QColor::fromRgbF(static_cast<float>(top.redF() * alpha + bottom.redF() * (1 - alpha)),
        static_cast<float>(top.greenF() * alpha + bottom.greenF() * (1 - alpha)),
        static_cast<float>(top.blueF() * alpha + bottom.blueF() * (1 - alpha)));
}

} // namespace

CheckBox::CheckBox(const QString& text, QWidget* parent)
    : QCheckBox(text, parent)
{
    applyOutline();
}

void CheckBox::changeEvent(QEvent* event)
{
    QCheckBox::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange)
        applyOutline();
}

void CheckBox::applyOutline()
{
    if (isApplying_)
        return;
    isApplying_ = true;
    const QPalette inherited = inheritedPalette(this);
    // The style darkens the window colour by 40 % for the outline; only that
    // role is set here, the others still follow the parent.
    const QColor window = isDark(inherited)
        ? over(themeColor(ThemeColor::secondary, inherited), inherited.color(QPalette::Base))
        : inherited.color(QPalette::Window);
    if (palette().color(QPalette::Window) != window || !(palette().resolveMask() & (1ULL << QPalette::Window))) {
        QPalette own = palette();
        own.setColor(QPalette::Window, window);
        setPalette(own);
    }
    isApplying_ = false;
}

} // namespace vexo::ui
