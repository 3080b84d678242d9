#include "app/ui/kit/widgets/LeadingColumn.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QWidget>

namespace vexo::ui {

namespace {

QWidget* makeColumn(QScrollArea& area, int maximumWidth, const QString& name, bool isCentred)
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
    if (isCentred) {
        // The content takes the width first, up to its maximum; what is left
        // goes to the two sides alike.
        constexpr int contentFirst = 10000;
        canvasLayout->addStretch(1);
        canvasLayout->addWidget(content, contentFirst);
        canvasLayout->addStretch(1);
    } else {
        canvasLayout->addWidget(content, 1);
        canvasLayout->addStretch(0);
    }
    area.setWidget(canvas);
    // The scroll view shows the window's own background.
    area.viewport()->setAutoFillBackground(false);
    canvas->setAutoFillBackground(false);
    return content;
}

} // namespace

QWidget* makeLeadingColumn(QScrollArea& area, int maximumWidth, const QString& name)
{
    return makeColumn(area, maximumWidth, name, false);
}

QWidget* makeCentredColumn(QScrollArea& area, int maximumWidth, const QString& name)
{
    return makeColumn(area, maximumWidth, name, true);
}

} // namespace vexo::ui
