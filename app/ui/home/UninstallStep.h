#pragma once

#include <QString>

namespace vexo::ui {

// Where the app-removal sheet stands. Two steps are equal when their kinds
// and texts are.
struct UninstallStep {
    enum class Kind {
        // The list of apps is shown.
        choosing,
        // Running copies are being quit and the app removed; text: its name.
        removing,
        // The app and what was selected went to the Trash (Flatpak
        // uninstalled the app itself when wasUninstalled); text: its name.
        removed,
        // The removal did not happen, or only in part; text: the message.
        failed,
    };

    Kind kind = Kind::choosing;
    QString text;
    bool wasUninstalled = false;

    static UninstallStep choosing() { return {}; }
    static UninstallStep removing(const QString& name) { return { Kind::removing, name, false }; }
    static UninstallStep removed(const QString& name, bool wasUninstalled = false)
    {
        return { Kind::removed, name, wasUninstalled };
    }
    static UninstallStep failed(const QString& message) { return { Kind::failed, message, false }; }

    bool operator==(const UninstallStep&) const = default;
};

} // namespace vexo::ui
