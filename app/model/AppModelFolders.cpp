#include "app/model/AppModel.h"

#include "app/model/Texts.h"
#include "core/engine/guard/EngineGuard.h"
#include "core/platform/AppPaths.h"
#include "core/platform/PathLookup.h"

namespace vexo {

std::vector<std::string> AppModel::ownFolders() const
{
    // Where the files are now, where they were, and the other folders of ours.
    const std::string homeFolder = EngineGuard::normalise(home().toStdString());
    std::vector<std::string> folders { supportFolder().toStdString(), logsFolder().toStdString(),
        AppPaths::earlierSupportDirectory(homeFolder), AppPaths::earlierLogsDirectory(homeFolder) };
    for (const QString& folder : environment_.ownFolders)
        folders.push_back(folder.toStdString());
    return folders;
}

XdgSetting AppModel::xdgSetting() const
{
    return XdgSetting { XdgHomes { environment_.dataHome.toStdString(), environment_.cacheHome.toStdString() },
        environment_.userFolders, environment_.otherXdgBases, environment_.cacheFolderPlaces };
}

void AppModel::moveEarlierFiles()
{
    // Earlier versions kept these folders in the Mac's places inside the home;
    // the files move once, and the emptied folders go with their parents.
    const std::string homeFolder = EngineGuard::normalise(home().toStdString());
    const std::pair<std::string, QString*> moves[] = {
        { AppPaths::earlierSupportDirectory(homeFolder), &environment_.supportFolder },
        { AppPaths::earlierLogsDirectory(homeFolder), &environment_.logsFolder },
    };
    for (const auto& [from, to] : moves) {
        // A new place that cannot be written would leave the files nowhere
        // usable: the program goes on with them where they are.
        if (!isRealFolder(from))
            continue;
        if (const std::optional<std::string> problem = AppPaths::writeProblem(to->toStdString())) {
            append(LogLine::Kind::warning,
                translated("%@ cannot be written (%@), so the program keeps using %@.", *to, *problem, from));
            *to = QString::fromStdString(from);
            continue;
        }
        const AppPaths::FolderMove moved = AppPaths::moveFolderContents(from, to->toStdString(), homeFolder);
        if (moved.moved > 0)
            append(LogLine::Kind::notice, translated("Moved the program's files from %@ to %@.", from, *to));
        for (const auto& [kept, name] : moved.keptAside)
            append(
                LogLine::Kind::notice, translated("%@ was in both places; the older copy is kept as %@.", name, kept));
        for (const std::string& problem : moved.problems)
            append(LogLine::Kind::warning, translated("Not every file of the program could be moved: %@", problem));
    }
}

} // namespace vexo
