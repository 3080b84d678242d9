#pragma once

#include "app/ui/kit/style/Theme.h"

#include <QString>

#include <optional>

// The settings window's texts and rules, without widgets.
namespace vexo::ui::settings {

// "Ask for %@ before removing anything" with the gate's confirmation method,
// looked up.
QString confirmationToggleText(const QString& confirmationMethod);

// The line under the confirmation toggle, by whether the system can confirm
// the user's identity at all (biometrics, a passcode, or polkit for an
// installed program): only then does removal ask first.
QString confirmationExplanation(bool canConfirm);

// The "Read access" row by whether the program has Full Disk Access.
struct AccessRowLook {
    QString symbol;
    ThemeColor color;
    QString text;

    bool operator==(const AccessRowLook&) const = default;
};
AccessRowLook accessRowLook(bool hasFullDiskAccess);

// What "Add" and Return hand to the model: the typed text without tabs and
// Unicode spaces at either end (line breaks stay); none when nothing is left,
// which also keeps "Add" disabled.
std::optional<QString> patternToAdd(const QString& typed);

} // namespace vexo::ui::settings
