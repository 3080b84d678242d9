#pragma once

#include <QString>
#include <QtGlobal>

namespace vexo::ui {

// What the home face shows: the state of the quick clean and of emptying the
// Trash. Equality compares the kind and its payload.
struct HomePhase {
    enum class Kind {
        // Nothing to report; offers "Scan".
        idle,
        // A preview started here is going.
        scanning,
        // The preview found `bytes` (at least 1).
        found,
        // The preview found less than 1 byte.
        nothingFound,
        // A live run started here (cleanup or Trash) is going.
        cleaning,
        // A cleanup finished, or was stopped, having freed `bytes`.
        done,
        // The Trash run finished, or was stopped, having freed `bytes`.
        trashEmptied,
        // The run was refused or failed with `message`.
        failed,
        // Nothing is selected to clean: a retry could only fail again, so
        // the face points to where the selection is made.
        nothingSelected,
    };

    Kind kind = Kind::idle;
    qint64 bytes = 0;
    // done and trashEmptied: the run ended early (stopped, or for the Trash
    // also with an error). Decided when the result arrived, so it never
    // changes with whatever runs later.
    bool wasStopped = false;
    // failed: the text of the refusal or failure.
    QString message;

    static HomePhase idle() { return {}; }
    static HomePhase scanning() { return { Kind::scanning, 0, false, {} }; }
    static HomePhase found(qint64 bytes) { return { Kind::found, bytes, false, {} }; }
    static HomePhase nothingFound() { return { Kind::nothingFound, 0, false, {} }; }
    static HomePhase cleaning() { return { Kind::cleaning, 0, false, {} }; }
    static HomePhase done(qint64 bytes, bool wasStopped = false) { return { Kind::done, bytes, wasStopped, {} }; }
    static HomePhase trashEmptied(qint64 bytes, bool wasStopped = false)
    {
        return { Kind::trashEmptied, bytes, wasStopped, {} };
    }
    static HomePhase failed(QString message) { return { Kind::failed, 0, false, std::move(message) }; }
    static HomePhase nothingSelected() { return { Kind::nothingSelected, 0, false, {} }; }

    // A run started here is going: the phases with a Stop button.
    bool isBusy() const { return kind == Kind::scanning || kind == Kind::cleaning; }

    bool operator==(const HomePhase&) const = default;
};

} // namespace vexo::ui
