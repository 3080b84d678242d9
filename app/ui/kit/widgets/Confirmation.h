#pragma once

#include "app/ui/kit/widgets/Alert.h"

#include <functional>

class QWidget;

namespace vexo::ui {

// A question the user answers before something happens: the kit's alert with
// a confirming and a cancel button. The texts are shown as given (look them
// up first). A destructive question makes cancel the default button.
using ConfirmationRequest = Alert::Content;

// Shows the question window-modally with open() (never exec(), so the event
// loop keeps running) and returns the alert, which deletes itself when
// closed. onConfirm runs when the confirm button is pressed, onCancel on any
// other way out.
Alert* askConfirmation(QWidget* parent, const ConfirmationRequest& request, std::function<void()> onConfirm,
    std::function<void()> onCancel = {});

// A note with one button ("OK") that only informs; the program goes on while
// it shows.
Alert* showNote(QWidget* parent, const QString& title, const QString& message, const QString& objectName);

} // namespace vexo::ui
