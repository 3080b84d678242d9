#include "app/ui/kit/widgets/Buttons.h"

#include "app/ui/kit/access/AccessibleChanges.h"
#include "app/ui/kit/symbols/Symbols.h"
#include "app/ui/kit/symbols/SymbolView.h"

#include <QPushButton>

namespace vexo::ui {

void nameControl(QWidget* widget, const QString& objectName, const QString& accessibleName)
{
    widget->setObjectName(objectName);
    setAccessibleNameIfChanged(widget, accessibleName);
}

QPushButton* makeButton(const QString& title, const QString& objectName, QWidget* parent)
{
    auto* button = new QPushButton(title, parent);
    nameControl(button, objectName, title);
    return button;
}

QPushButton* makeButton(const QString& title, const QString& symbol, const QString& objectName, QWidget* parent)
{
    QPushButton* button = makeButton(title, objectName, parent);
    button->setIcon(symbolIcon(symbol));
    const int side = symbolSize(button->font());
    button->setIconSize(QSize(side, side));
    return button;
}

QPushButton* makeSymbolButton(const QString& symbol, const QString& helpText, const QString& objectName, QWidget* parent)
{
    auto* button = new QPushButton(parent);
    nameControl(button, objectName, helpText);
    button->setToolTip(helpText);
    button->setIcon(symbolIcon(symbol));
    const int side = symbolSize(button->font());
    button->setIconSize(QSize(side, side));
    return button;
}

void setControlSize(QWidget* control, ControlSize size)
{
    const QFont font = styleFont(size == ControlSize::small ? TextStyle::subheadline : TextStyle::body);
    control->setFont(font);
    if (auto* button = qobject_cast<QPushButton*>(control); button != nullptr && !button->icon().isNull()) {
        const int side = symbolSize(font);
        button->setIconSize(QSize(side, side));
    }
}

} // namespace vexo::ui
