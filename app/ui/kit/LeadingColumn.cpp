#include "app/ui/kit/LeadingColumn.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QWidget>

namespace vexo::ui {

QWidget* makeLeadingColumn(QScrollArea& area, int maximumWidth, const QString& name)
{
    area.setObjectName(name + QStringLiteral(".scroll"));
    // The page scrolls to whatever inside it has the focus; it is no Tab stop of its own.
    area.setFocusPolicy(Qt::NoFocus);
    area.setFrameShape(QFrame::NoFrame);
    area.setWidgetResizable(true);
    area.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto* canvas = new QWidget;
    canvas->setObjectName(name + QStringLiteral(".canvas"));
    auto* canvasLayout = new QHBoxLayout(canvas);
    canvasLayout->setContentsMargins(0, 0, 0, 0);
    auto* content = new QWidget;
    content->setObjectName(name + QStringLiteral(".content"));
    content->setMaximumWidth(maximumWidth);
    canvasLayout->addWidget(content, 1);
    canvasLayout->addStretch(0);
    area.setWidget(canvas);
    // The scroll view shows the window's own background.
    area.viewport()->setAutoFillBackground(false);
    canvas->setAutoFillBackground(false);
    return content;
}

} // namespace vexo::ui
