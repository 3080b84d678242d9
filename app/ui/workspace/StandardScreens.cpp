#include "app/ui/workspace/ScreenFactory.h"

#include "app/ui/apps/UninstallView.h"
#include "app/ui/clean/CleanView.h"
#include "app/ui/history/HistoryView.h"
#include "app/ui/overview/DashboardView.h"
#include "app/ui/storage/AnalyzeView.h"

namespace vexo::ui {

ScreenFactory standardScreens()
{
    ScreenFactory factory;
    // One line per screen.
    factory.add(Screen::dashboard, ScreenFactory::of<overview::DashboardView>());
    factory.add(Screen::clean, ScreenFactory::of<CleanView>());
    factory.add(Screen::analyze, ScreenFactory::of<AnalyzeView>());
    factory.add(Screen::uninstall, ScreenFactory::of<apps::UninstallView>());
    factory.add(Screen::history, ScreenFactory::of<history::HistoryView>());
    return factory;
}

} // namespace vexo::ui
