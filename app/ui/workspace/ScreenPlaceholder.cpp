#include "app/ui/workspace/ScreenPlaceholder.h"

#include "app/ui/kit/widgets/EmptyState.h"

#include <QVBoxLayout>

namespace vexo::ui {

ScreenPlaceholder::ScreenPlaceholder(Screen screen, QWidget* parent)
    : QWidget(parent)
    , screen_(screen)
{
    setObjectName(QStringLiteral("workspace.placeholder.") + rawValue(screen));
    auto* layout = new QVBoxLayout(this);
    layout->addStretch(1);
    // EmptyState is given the English keys, not the looked-up texts, and the equal stretches
    // around it centre it vertically.
    layout->addWidget(new EmptyState(screenTitleKey(screen), screenSummaryKey(screen), screenSymbol(screen)));
    layout->addStretch(1);
}

} // namespace vexo::ui
