#pragma once

#include "app/shell/ApplicationShell.h"
#include "qtsupport/ModelFixture.h"

#include <QImage>
#include <QPalette>
#include <QString>

class QAction;
class QMenu;
class QWidget;

namespace vexo::test {

// The shell over a model of a fixture home with fake services, showing the
// standard root views.
struct ShellFixture {
    ModelFixture fixture;
    AppModel& model = fixture.model();
    ApplicationShell shell { model, standardRootViews() };

    // The menu bar's menu with this title.
    QMenu* menu(const QString& title) const;
    // The titles of a menu's items, an empty text for a separator.
    static QStringList titles(const QMenu& menu);
};

// A dark palette, to render a window as it looks in dark mode.
QPalette darkPalette();

// Dark mode for the whole program while it lives: the application palette
// turns dark, as it does when the desktop switches.
class DarkMode {
public:
    DarkMode();
    ~DarkMode();
    DarkMode(const DarkMode&) = delete;
    DarkMode& operator=(const DarkMode&) = delete;

private:
    QPalette saved_;
};

// Renders the widget and saves it as <name>.png in the screenshot folder
// (vexo-screenshots/shell in the temporary folder), for review.
QImage saveScreenshot(QWidget& widget, const QString& name);

} // namespace vexo::test
