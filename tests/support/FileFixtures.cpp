#include "support/FileFixtures.h"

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

} // namespace vexo::test
