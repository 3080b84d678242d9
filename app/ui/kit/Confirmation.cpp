#include "app/ui/kit/Confirmation.h"

#include <QMessageBox>
#include <QPushButton>

namespace vexo::ui {

QMessageBox* askConfirmation(QWidget* parent, const ConfirmationRequest& request, std::function<void()> onConfirm,
    std::function<void()> onCancel)
{
    auto* box = new QMessageBox(parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    box->setObjectName(request.objectName);
    box->setWindowTitle(request.title);
    box->setText(request.title);
    box->setInformativeText(request.message);
    box->setIcon(request.isDestructive ? QMessageBox::Warning : QMessageBox::Question);

    QPushButton* confirm = box->addButton(request.confirmTitle,
        request.isDestructive ? QMessageBox::DestructiveRole : QMessageBox::AcceptRole);
    QPushButton* cancel = box->addButton(request.cancelTitle, QMessageBox::RejectRole);
    confirm->setObjectName(request.objectName + QStringLiteral(".confirmButton"));
    cancel->setObjectName(request.objectName + QStringLiteral(".cancelButton"));
    confirm->setAccessibleName(request.confirmTitle);
    cancel->setAccessibleName(request.cancelTitle);
    box->setDefaultButton(request.isDestructive ? cancel : confirm);
    box->setEscapeButton(cancel);

    QObject::connect(box, &QMessageBox::finished, box,
        [box, confirm, onConfirm = std::move(onConfirm), onCancel = std::move(onCancel)] {
            if (box->clickedButton() == confirm) {
                if (onConfirm)
                    onConfirm();
            } else if (onCancel) {
                onCancel();
            }
        });
    box->open();
    return box;
}

} // namespace vexo::ui
