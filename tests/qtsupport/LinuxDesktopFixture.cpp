#include "LinuxDesktopFixture.h"

#include "support/FileFixtures.h"
#include "support/LinuxAppFixtures.h"

#include <filesystem>

namespace vexo::test {

namespace fs = std::filesystem;

namespace {

const char* const toolsFolder = "tools";

} // namespace

void plantLinuxDesktop(ModelFixture& fixture)
{
    makeLinuxDesktop(fixture.tempDir());
    EngineUninstaller::Options options;
    options.flatpakTool = makeFakeFlatpak(fixture.tempDir(), toolsFolder);
    options.terminationGrace = std::chrono::seconds(1);
    fixture.engine = std::make_shared<RecordingEngineService>(fixture.root().toStdString(), options);
}

std::vector<std::vector<std::string>> flatpakCalls(const ModelFixture& fixture)
{
    return fakeFlatpakCalls(fixture.tempDir(), toolsFolder);
}

void makeFlatpakFail(const ModelFixture& fixture, const std::string& errorOutput)
{
    fixture.tempDir().writeFile(std::string(toolsFolder) + "/fails", errorOutput);
}

std::map<std::string, std::string> homeFiles(const ModelFixture& fixture)
{
    std::map<std::string, std::string> files;
    const fs::path home = fixture.home().toStdString();
    for (auto entry = fs::recursive_directory_iterator(home); entry != fs::recursive_directory_iterator(); ++entry) {
        const std::string relative = fs::relative(entry->path(), home).string();
        if (relative == ".local/share/Trash" || relative.find("VexoCleaner") != std::string::npos) {
            entry.disable_recursion_pending();
            continue;
        }
        if (entry->is_symlink())
            files[relative] = "-> " + fs::read_symlink(entry->path()).string();
        else if (entry->is_regular_file())
            files[relative] = readText(entry->path());
    }
    return files;
}

} // namespace vexo::test
