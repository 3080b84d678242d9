#include "core/platform/FolderListing.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace vexo {

std::optional<std::vector<ListedEntry>> listFolder(const std::string& folder, std::size_t limit)
{
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return std::nullopt;
    DIR* stream = ::fdopendir(descriptor);
    if (stream == nullptr) {
        ::close(descriptor);
        return std::nullopt;
    }

    std::vector<ListedEntry> entries;
    bool failed = false;
    while (entries.size() < limit) {
        errno = 0;
        const dirent* entry = ::readdir(stream);
        if (entry == nullptr) {
            failed = errno != 0;
            break;
        }
        const char* name = entry->d_name;
        if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0')))
            continue;
        ListedEntry listed { name, std::nullopt };
        // Some file systems leave the type out; the caller then has to ask.
        if (entry->d_type != DT_UNKNOWN)
            listed.isSymbolicLink = entry->d_type == DT_LNK;
        entries.push_back(std::move(listed));
    }
    ::closedir(stream); // also closes the descriptor
    if (failed)
        return std::nullopt;
    return entries;
}

} // namespace vexo
