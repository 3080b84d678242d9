#pragma once

#include <QString>
#include <QWidget>

namespace vexo::ui {

// Tells a screen reader how a step ended ("Found 50.5 MB of junk", "Removal
// finished") without moving the focus and without showing anything.
//
// Over Qt 6.4's AT-SPI bridge, Orca speaks one kind of element on its own:
// one of the notification role that becomes showing. It says "notification",
// the element's name, then its description. Qt's alert event never reaches
// the bus, and a changed name or text is spoken only for the focus. So the
// announcer is such an element, with no size and no place in the layout,
// shown for the moment of each announcement and hidden again: it never
// stays in what a reader walks, and a screen shown again says nothing twice.
class Announcer final : public QWidget {
    Q_OBJECT

public:
    explicit Announcer(QWidget* parent);

    // Spoken only while the parent is on screen: a step ended on a screen
    // nobody looks at is read there when the person goes to it.
    void announce(const QString& text, const QString& details = QString());
};

} // namespace vexo::ui
