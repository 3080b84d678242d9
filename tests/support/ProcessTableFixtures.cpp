#include "ProcessTableFixtures.h"

#include <fstream>

namespace vexo::test {

namespace fs = std::filesystem;

namespace {

void writeText(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

} // namespace

void writeProcess(const fs::path& root, const FixtureProcess& process)
{
    const fs::path folder = root / "proc" / std::to_string(process.pid);
    std::string commandLine;
    for (const std::string& argument : process.arguments)
        commandLine.append(argument).push_back('\0');
    writeText(folder / "cmdline", commandLine);
    writeText(folder / "cgroup",
        process.cgroup.empty() ? "0::/user.slice/user-1000.slice/session-2.scope\n" : process.cgroup);
    if (!process.flatpakInfoApplication.empty()) {
        writeText(folder / "root/.flatpak-info",
            "[Application]\nname=" + process.flatpakInfoApplication
                + "\nruntime=runtime/org.kde.Platform/x86_64/6.7\n");
    } else {
        fs::create_directories(folder / "root");
    }
    if (!process.workingFolder.empty())
        fs::create_directory_symlink(process.workingFolder, folder / "cwd");
}

} // namespace vexo::test
