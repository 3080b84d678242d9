#include "app/ui/home/UninstallSheetParts.h"

#include "app/ui/kit/Buttons.h"
#include "app/ui/kit/Divider.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace vexo::ui {

QPushButton* makeSheetSoftButton(const QString& title, const QString& objectName, QWidget* parent)
{
    return makeButton(title, objectName, parent);
}

QPushButton* makeSheetPillButton(const QString& title, const QString& objectName, QWidget* parent)
{
    return makeButton(title, objectName, parent);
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
