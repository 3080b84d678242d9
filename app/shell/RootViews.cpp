#include "app/shell/RootViews.h"

#include "app/shell/StandInViews.h"
#include "app/ui/settings/SettingsView.h"

namespace vexo {

RootViews standardRootViews()
{
    return { makeStandInContentView,
        [](AppModel& model) -> QWidget* { return new ui::settings::SettingsView(model); } };
}

} // namespace vexo
