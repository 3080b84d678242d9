#include "app/shell/RootViews.h"

#include "app/shell/StandInViews.h"

namespace vexo {

RootViews standardRootViews()
{
    return { makeStandInContentView, makeStandInSettingsView };
}

} // namespace vexo
