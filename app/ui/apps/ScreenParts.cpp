#include "app/ui/apps/ScreenParts.h"

#include "app/ui/kit/SymbolView.h"

#include <QFrame>

namespace vexo::ui::apps {

QWidget* makeDivider(Qt::Orientation orientation, QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(orientation == Qt::Horizontal ? QFrame::HLine : QFrame::VLine);
    line->setFrameShadow(QFrame::Plain);
    return line;
}

QWidget* makeSmallSpinner(const UiServices&, QWidget* parent)
{
    return new SymbolView(QStringLiteral("hourglass"), 14, ThemeColor::secondary, parent);
}

} // namespace vexo::ui::apps
