#include "app/model/AppModel.h"

#include "app/model/Texts.h"
#include "core/engine/EngineGuard.h"
#include "core/platform/AppPaths.h"

namespace vexo {

void AppModel::moveEarlierFiles()
{
    // Earlier versions kept these folders in the Mac's places inside the home;
    // the files move once, and the emptied folders go with their parents.
    const std::string homeFolder = EngineGuard::normalise(home().toStdString());
    const std::pair<std::string, QString> moves[] = {
        { AppPaths::earlierSupportDirectory(homeFolder), supportFolder() },
        { AppPaths::earlierLogsDirectory(homeFolder), logsFolder() },
    };
    for (const auto& [from, to] : moves) {
        const AppPaths::FolderMove moved = AppPaths::moveFolderContents(from, to.toStdString(), homeFolder);
        if (moved.moved > 0)
            append(LogLine::Kind::notice, translated("Moved the program's files from %@ to %@.", from, to));
        for (const auto& [kept, name] : moved.keptAside)
            append(
                LogLine::Kind::notice, translated("%@ was in both places; the older copy is kept as %@.", name, kept));
        for (const std::string& problem : moved.problems)
            append(LogLine::Kind::warning, translated("Not every file of the program could be moved: %@", problem));
    }
}

} // namespace vexo
