#include "app/ui/kit/ProminentButton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace vexo::ui {

ProminentButton::ProminentButton(const QString& title, QWidget* parent)
    : QPushButton(title, parent)
{
    setAccessibleName(title);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ProminentButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.features |= QStyleOptionButton::DefaultButton;
    painter.drawControl(QStyle::CE_PushButton, option);
}

} // namespace vexo::ui
