#include "app/ui/kit/FullDiskAccessExplanation.h"

#include "app/model/AppModel.h"
#include "app/model/Texts.h"

#include <QMessageBox>

namespace vexo::ui {

QMessageBox* showFullDiskAccessExplanation(AppModel& model, QWidget* parent)
{
    // The same object name as the application menu's note, so both find one.
    const QString name = QStringLiteral("fullDiskAccessExplanation");
    QWidget* window = parent->window();
    auto* note = window->findChild<QMessageBox*>(name);
    if (note == nullptr) {
        note = new QMessageBox(QMessageBox::Information, translated("Full Disk Access"),
            model.security().accessExplanation(), QMessageBox::Ok, window);
        note->setObjectName(name);
        note->setAttribute(Qt::WA_DeleteOnClose);
    }
    note->open();
    note->raise();
    return note;
}

} // namespace vexo::ui
