#include "app/ui/kit/widgets/FullDiskAccessExplanation.h"

#include "app/model/AppModel.h"
#include "app/model/Texts.h"
#include "app/ui/kit/widgets/Confirmation.h"

namespace vexo::ui {

Alert* showFullDiskAccessExplanation(AppModel& model, QWidget* parent)
{
    // The same object name as the application menu's note, so both find one.
    const QString name = QStringLiteral("fullDiskAccessExplanation");
    QWidget* window = parent->window();
    if (auto* note = window->findChild<Alert*>(name)) {
        note->raise();
        return note;
    }
    return showNote(window, translated("Full Disk Access"), model.security().accessExplanation(), name);
}

} // namespace vexo::ui
