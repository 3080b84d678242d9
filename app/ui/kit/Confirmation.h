#pragma once

#include <QString>

#include <functional>

class QMessageBox;
class QWidget;

namespace vexo::ui {

// A question the user answers before something happens. The texts are shown
// as given (look them up first).
struct ConfirmationRequest {
    QString title;
    QString message;
    QString confirmTitle;
    QString cancelTitle;
    // The confirm button removes or changes something for good: cancel is the
    // default button then.
    bool isDestructive = false;
    // Names the box and its buttons for tests: "<name>", "<name>.confirmButton",
    // "<name>.cancelButton".
    QString objectName;
};

// Shows the question window-modally with QMessageBox::open() (never exec(),
// so the event loop keeps running) and returns the box, which deletes itself
// when closed. onConfirm runs when the confirm button is pressed, onCancel on
// any other way out.
QMessageBox* askConfirmation(QWidget* parent, const ConfirmationRequest& request, std::function<void()> onConfirm,
    std::function<void()> onCancel = {});

} // namespace vexo::ui
