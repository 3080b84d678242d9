#pragma once

#include <QAccessible>
#include <QMap>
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
    // How many events a reader had queued before each spoken text, counted
    // as Qt's AT-SPI bridge sends them: every event once, except a change of
    // the enabled state, which goes out as "enabled" and "sensitive". The
    // spoken element's own showing is not counted.
    const QList<int>& eventsBeforeSpoken() const { return eventsBeforeSpoken_; }
    // Every event so far, counted the same way, and those of one kind.
    int eventCount() const { return eventCount_; }
    int eventCount(const QString& kind) const { return byKind_.value(kind); }
    // The events so far by kind ("name", "enabled", "showing" ...) with the
    // objects that sent most of them, for a failure's message.
    QString eventBreakdown(qsizetype senders = 12) const;
    void clear();

private:
    friend struct ScreenReaderEventsHandler;
    QStringList spoken_;
    QStringList focused_;
    std::vector<Move> moves_;
    QList<int> eventsBeforeSpoken_;
    int eventCount_ = 0;
    QMap<QString, int> byKind_;
    QMap<QString, int> bySender_;
    bool wasActive_ = false;
};

} // namespace vexo::uitest
