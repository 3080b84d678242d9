#include "app/ui/workspace/ScreenFactory.h"

namespace vexo::ui {

ScreenFactory standardScreens()
{
    ScreenFactory factory;
    // One line per screen, for example:
    //   factory.add(Screen::dashboard, ScreenFactory::of<DashboardView>());
    return factory;
}

} // namespace vexo::ui
