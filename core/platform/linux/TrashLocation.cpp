#include "core/platform/TrashLocation.h"

namespace vexo {

std::string freedesktopTrashFolder(const std::string& home)
{
    // The default of $XDG_DATA_HOME/Trash; the environment is deliberately not read.
    std::string folder = home;
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    if (folder != "/")
        folder += '/';
    return folder + ".local/share/Trash";
}

} // namespace vexo
