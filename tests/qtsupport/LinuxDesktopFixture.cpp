#include "LinuxDesktopFixture.h"

#include "support/LinuxAppFixtures.h"
#include "support/LinuxHomeFixtures.h"

namespace vexo::test {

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

void makeFlatpakKeepEverything(const ModelFixture& fixture)
{
    fixture.tempDir().writeFile(std::string(toolsFolder) + "/keeps");
}

std::map<std::string, std::string> homeFiles(const ModelFixture& fixture)
{
    return contentsOutside(fixture.home().toStdString(),
        { ".local/share/Trash", ".local/share/VexoCleaner", ".local/state/VexoCleaner", ".config/VexoCleaner" });
}

} // namespace vexo::test
