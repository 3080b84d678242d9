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

    // Spoken on the next turn of the event loop, after whatever the step's
    // end changes on screen and whatever else it posted: Orca drops what is
    // not the focus's once it has more than a hundred events queued, and an
    // announcement in the middle of a step's changes would go with them.
    // Spoken only while the parent is on screen, both now and then: a step
    // that ends where nobody looks is not read later.
    void announce(const QString& text, const QString& details = QString());

protected:
    bool event(QEvent* event) override;

private:
    bool isParentShown() const;
    void speak(const QString& text, const QString& details);
};

} // namespace vexo::ui
