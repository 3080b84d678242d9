#include "support/PrivilegedRemovalFixtures.h"

#include <algorithm>
#include <system_error>

namespace vexo::test {

namespace fs = std::filesystem;

std::string writeFakeTool(const TempDir& dir, const std::string& relative, const std::string& body)
{
    fs::path tool = dir.writeFile(relative, "#!/bin/sh\n" + body + "\n");
    fs::permissions(tool,
        fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read
            | fs::perms::others_exec);
    return tool.string();
}

std::string testHelper()
{
    return VEXO_TEST_HELPER;
}

PrivilegedToolOptions helperOptions(const std::vector<std::string>& roots, const std::string& elevationTool)
{
    PrivilegedToolOptions options { elevationTool, roots, std::chrono::seconds(10) };
    options.builtHelper = testHelper();
    options.helperArguments = roots;
    return options;
}

std::vector<std::string> namesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace vexo::test
