#include "app/ui/kit/services/OperationLogs.h"

#include "app/model/AppModel.h"
#include "core/platform/AppPaths.h"

#include <QtConcurrent>

namespace vexo::ui {

void revealOperationLogs(AppModel& model)
{
    const std::string folder = model.logsFolder().toStdString();
    // The model waits for its pools before its services go, so the file
    // actions outlive this task.
    FileActionsService& actions = model.fileActions();
    static_cast<void>(QtConcurrent::run(&model.utilityPool(), [folder, &actions] {
        static_cast<void>(AppPaths::createDirectory(folder));
        actions.reveal(QString::fromStdString(folder));
    }));
}

} // namespace vexo::ui
