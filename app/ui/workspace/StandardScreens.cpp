#include "app/ui/workspace/ScreenFactory.h"

#include "app/ui/apps/UninstallView.h"

namespace vexo::ui {

ScreenFactory standardScreens()
{
    ScreenFactory factory;
    // One line per screen, for example:
    //   factory.add(Screen::dashboard, ScreenFactory::of<DashboardView>());
    factory.add(Screen::uninstall, ScreenFactory::of<apps::UninstallView>());
    return factory;
}

} // namespace vexo::ui
