/*
 * Stacks the screen list above a divider and the version line in a column of fixed width. Choices
 * travel outwards through the chosen signal, and the selection is set from outside through
 * setSelection; both are passed straight between the list and the owner, and the sidebar keeps no
 * selection itself.
 */
#include "app/ui/workspace/Sidebar.h"

#include "app/model/AppModel.h"
#include "app/model/Texts.h"
#include "app/ui/kit/widgets/Divider.h"
#include "app/ui/kit/widgets/TextLabel.h"
#include "app/ui/workspace/SidebarList.h"

#include <QVBoxLayout>

namespace vexo::ui {

Sidebar::Sidebar(const AppModel& model, QWidget* parent)
    : QWidget(parent)
    , list_(new SidebarList(this))
    , version_(new TextLabel(translated("Version %@", model.engineVersion()), TextStyle::caption2,
          ThemeColor::secondary, this))
{
    setObjectName(QStringLiteral("workspace.sidebar"));
    setFixedWidth(columnWidth);
    version_->setObjectName(QStringLiteral("workspace.version"));
    version_->setContentsMargins(12, 8, 12, 8);
    connect(list_, &SidebarList::chosen, this, &Sidebar::chosen);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Only the list stretches, so it takes the spare height and the version stays at the bottom.
    column->addWidget(list_, 1);
    column->addWidget(new Divider(Qt::Horizontal, this));
    column->addWidget(version_);
}

void Sidebar::setSelection(Screen screen) { list_->setSelection(screen); }

bool Sidebar::isSelected(Screen screen) const { return list_->isSelected(screen); }

QString Sidebar::versionText() const { return version_->text(); }

} // namespace vexo::ui
