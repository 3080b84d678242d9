#include "app/model/XdgSetting.h"

namespace vexo {

XdgHomeCheck checkedXdgHomes(const std::string& home, const XdgSetting& setting)
{
    return checkedXdgHomes(home, setting.given, setting.userFolders, setting.otherBases, setting.places);
}

XdgHomes runFolders(const std::string& home, const XdgSetting& setting, const ProgressSink& sink)
{
    XdgHomeCheck checked = checkedXdgHomes(home, setting);
    for (const std::string& problem : checked.problems)
        sink(LogLineKind::warning, problem);
    return std::move(checked.homes);
}

} // namespace vexo
