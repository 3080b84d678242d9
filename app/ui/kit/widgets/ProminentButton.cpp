/*
 * Paints a push button with the look of a default button by altering the style option just before
 * the style draws it. The button's own default state is not changed, so the look has no effect on
 * which button Return presses.
 */
#include "app/ui/kit/widgets/ProminentButton.h"

#include "app/ui/kit/style/Theme.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace vexo::ui {

ProminentButton::ProminentButton(const QString& title, QWidget* parent)
    : QPushButton(title, parent)
{
    setAccessibleName(title);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ProminentButton::setDestructive(bool destructive)
{
    isDestructive_ = destructive;
    update();
}

void ProminentButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // Must follow initStyleOption, which fills in the features from the button's real state.
    option.features |= QStyleOptionButton::DefaultButton;
    if (isDestructive_) {
        const QColor red = themeColor(ThemeColor::red, palette());
        // Sets all three groups in the option's copy of the palette, so the red also holds in an
        // inactive window or on a disabled button.
        for (auto group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled })
            option.palette.setColor(group, QPalette::Highlight, red);
    }
    painter.drawControl(QStyle::CE_PushButton, option);
}

} // namespace vexo::ui
