/*
 * Puts up alerts without blocking: each is created on the heap, set to delete itself on close, and
 * opened, and the caller gets the pointer at once. A question's answer arrives later through the
 * callbacks.
 */
#include "app/ui/kit/widgets/Confirmation.h"

#include "app/model/Texts.h"

namespace vexo::ui {

Alert* askConfirmation(QWidget* parent, const ConfirmationRequest& request, std::function<void()> onConfirm,
    std::function<void()> onCancel)
{
    auto* alert = new Alert(request, parent);
    alert->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(alert, &QDialog::finished, alert,
        [onConfirm = std::move(onConfirm), onCancel = std::move(onCancel)](int result) {
            // Any result but Accepted counts as a cancel, and an empty callback is skipped.
            if (result == QDialog::Accepted) {
                if (onConfirm)
                    onConfirm();
            } else if (onCancel) {
                onCancel();
            }
        });
    alert->open();
    return alert;
}

Alert* showNote(QWidget* parent, const QString& title, const QString& message, const QString& objectName)
{
    auto* alert = new Alert({ title, message, translated("OK"), {}, false, objectName }, parent);
    alert->setAttribute(Qt::WA_DeleteOnClose);
    alert->open();
    return alert;
}

} // namespace vexo::ui
