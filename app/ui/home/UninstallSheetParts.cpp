#include "app/ui/home/UninstallSheetParts.h"

#include "app/ui/home/HomeButtons.h"
#include "app/ui/kit/widgets/Buttons.h"
#include "app/ui/kit/widgets/Divider.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace vexo::ui {

QPushButton* makeSheetSoftButton(const QString& title, const QString& objectName, QWidget* parent)
{
    auto* button = new SoftButton(title, parent);
    nameControl(button, objectName, title);
    return button;
}

QPushButton* makeSheetPillButton(const QString& title, const QString& objectName, QWidget* parent)
{
    auto* button = new PillButton(title, { ThemeColor::orange, ThemeColor::pink }, parent);
    nameControl(button, objectName, title);
    return button;
}

QWidget* makeSheetDivider(int leadingInset, QWidget* parent)
{
    auto* holder = new QWidget(parent);
    auto* layout = new QHBoxLayout(holder);
    layout->setContentsMargins(leadingInset, 0, 0, 0);
    layout->addWidget(new Divider(Qt::Horizontal, holder));
    return holder;
}

} // namespace vexo::ui
