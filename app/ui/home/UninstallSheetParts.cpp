#include "app/ui/home/UninstallSheetParts.h"

#include "app/ui/kit/Buttons.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QProgressBar>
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

QWidget* makeSheetSpinner(QWidget* parent)
{
    auto* bar = new QProgressBar(parent);
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    bar->setFixedWidth(120);
    return bar;
}

QWidget* makeSheetDivider(int leadingInset, QWidget* parent)
{
    auto* holder = new QWidget(parent);
    auto* layout = new QHBoxLayout(holder);
    layout->setContentsMargins(leadingInset, 0, 0, 0);
    auto* line = new QFrame(holder);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setFixedHeight(1);
    layout->addWidget(line);
    return holder;
}

} // namespace vexo::ui
