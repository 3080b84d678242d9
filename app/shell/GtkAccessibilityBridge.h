#pragma once

namespace vexo {

// GTK starts its own accessibility bridge when the GTK platform theme loads
// (QT_QPA_PLATFORMTHEME=gtk3, as many GNOME set-ups have it), and that bridge
// takes the program's place on the desktop's accessibility bus from Qt's:
// a screen reader then finds one empty node instead of the window. Made
// before the QApplication, this keeps GTK's bridge off through NO_AT_BRIDGE,
// unless the user set that variable. Once the application object exists
// (the theme has started GTK by then), restoreEnvironment() takes the
// variable away again, so the programs this one starts (a file manager
// opened for a folder) keep their own bridge.
class GtkAccessibilityBridgeOff {
public:
    GtkAccessibilityBridgeOff();

    void restoreEnvironment();

    // NO_AT_BRIDGE was set here, not by the user.
    bool isSetHere() const { return isSetHere_; }

private:
    bool isSetHere_ = false;
};

} // namespace vexo
