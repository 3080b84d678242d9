#pragma once

#include <QAccessible>
#include <QString>
#include <QStringList>

#include <vector>

class QObject;

namespace vexo::uitest {

// What a screen reader hears from the program while the object lives, as Qt
// hands it to its AT-SPI bridge: the elements that took the focus, and what
// Orca speaks without the focus moving (an element of the notification role
// that becomes showing: its name, then its description). Accessibility is
// on while it lives, as it is with a screen reader running, and the events
// go here instead of to a bridge. One at a time.
class ScreenReaderEvents {
public:
    ScreenReaderEvents();
    ~ScreenReaderEvents();
    ScreenReaderEvents(const ScreenReaderEvents&) = delete;
    ScreenReaderEvents& operator=(const ScreenReaderEvents&) = delete;

    // "name" or "name — description", in the order spoken.
    const QStringList& spoken() const { return spoken_; }
    // The accessible names of the elements that took the focus, in order.
    const QStringList& focused() const { return focused_; }
    // A focus or caret move as Qt told it: a screen reader takes a caret
    // moving in a focused field for the focus itself, silently, and then
    // does not read the field when told of its focus.
    struct Move {
        QAccessible::Event type = QAccessible::Focus;
        // The widget told of (a list for its row); only compared.
        const QObject* object = nullptr;
        // The element's accessible name when it was told.
        QString name;
    };
    // The focus and caret moves, in order.
    const std::vector<Move>& moves() const { return moves_; }
    void clear();

private:
    friend struct ScreenReaderEventsHandler;
    QStringList spoken_;
    QStringList focused_;
    std::vector<Move> moves_;
    bool wasActive_ = false;
};

} // namespace vexo::uitest
