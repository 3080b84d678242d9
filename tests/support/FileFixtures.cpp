/*
 * Small helpers with which tests read back what is on disk: a file's bytes, a folder's names and
 * whether a path exists.
 */
#include "support/FileFixtures.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace vexo::test {

std::string readText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> folderNames(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& item : std::filesystem::directory_iterator(folder)) {
        names.push_back(item.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool isPresent(const std::filesystem::path& path)
{
    std::error_code ignored;
    // The link itself is asked about, not its target; an error other than a missing path counts as
    // present.
    return std::filesystem::symlink_status(path, ignored).type() != std::filesystem::file_type::not_found;
}

} // namespace vexo::test
