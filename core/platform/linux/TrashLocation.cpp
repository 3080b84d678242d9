#include "core/platform/TrashLocation.h"

namespace vexo {

namespace {

// The folder with one "/" after it.
std::string withSlash(std::string folder)
{
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    if (folder != "/")
        folder += '/';
    return folder;
}

} // namespace

std::string freedesktopTrashFolder(const std::string& home, const std::string& dataHome)
{
    // $XDG_DATA_HOME/Trash as the caller read it; the environment is deliberately not read here.
    if (dataHome.starts_with('/'))
        return withSlash(dataHome) + "Trash";
    return withSlash(home) + ".local/share/Trash";
}

} // namespace vexo
