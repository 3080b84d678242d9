#include "app/ui/workspace/ScreenFactory.h"

#include "app/ui/history/HistoryView.h"

namespace vexo::ui {

ScreenFactory standardScreens()
{
    ScreenFactory factory;
    // One line per screen, for example:
    //   factory.add(Screen::dashboard, ScreenFactory::of<DashboardView>());
    factory.add(Screen::history, ScreenFactory::of<history::HistoryView>());
    return factory;
}

} // namespace vexo::ui
