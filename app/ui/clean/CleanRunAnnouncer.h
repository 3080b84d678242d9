#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace vexo {
class AppModel;
}

namespace vexo::ui {

class Announcer;

// Tells a screen reader how the clean flow's last request ended, once,
// whatever the window shows: a preview's or a cleanup's end ("Preview,
// Finished" and its amount, or the run's error), and a request refused
// before a run began ("Nothing was cleaned" and why). One for the window,
// fed by the model: a screen speaks only while it is shown, and the
// workspace makes a new one each time one is chosen, so a run that ended
// on another screen would go unheard.
//
// The home face says in its own words how the runs it started ended, and
// why its own buttons were refused: `homeFaceFollowsRun` tells, at a run's
// end, whether the face is waiting for that run's outcome; a refusal while
// the home face is in front is its own.
class CleanRunAnnouncer final : public QObject {
    Q_OBJECT

public:
    CleanRunAnnouncer(AppModel& model, QWidget* window, std::function<bool()> homeFaceFollowsRun);

    Announcer* announcer() const { return announcer_; }

private:
    void runningChanged();
    void errorChanged();

    AppModel& model_;
    Announcer* announcer_;
    std::function<bool()> homeFaceFollowsRun_;
    // A report, and an error, came out of the run going.
    bool hasNewReport_ = false;
    bool hasNewError_ = false;
};

} // namespace vexo::ui
