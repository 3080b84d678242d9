/*
 * Keeps one maker per screen, indexed by the enum's value; adding a second for a screen replaces
 * the first.
 */
#include "app/ui/workspace/ScreenFactory.h"

#include "app/ui/workspace/ScreenPlaceholder.h"

namespace vexo::ui {

void ScreenFactory::add(Screen screen, Maker maker) { makers_[static_cast<std::size_t>(screen)] = std::move(maker); }

bool ScreenFactory::has(Screen screen) const { return static_cast<bool>(makers_[static_cast<std::size_t>(screen)]); }

QWidget* ScreenFactory::make(Screen screen, AppModel& model, const UiServices& services, QWidget* parent) const
{
    QWidget* made = has(screen) ? makers_[static_cast<std::size_t>(screen)](model, services, parent)
                                : new ScreenPlaceholder(screen, parent);
    // The raw value marks which screen a widget shows, placeholder or not. A maker must return a
    // widget for it.
    made->setProperty("workspaceScreen", rawValue(screen));
    return made;
}

} // namespace vexo::ui
