#pragma once

#include "app/platform/SoftwareUpdater.h"

#include <QObject>
#include <QPointer>

#include <functional>

namespace vexo {

class AppModel;

// Connects the program to its update framework (the model's
// softwareUpdater()) and keeps updates out of the way of runs: while a run is
// going no check starts and no relaunch happens. A background check turned
// away during a run is made once the run has ended, after a relaunch held
// back during it. GUI thread only; holds the model weakly.
class UpdateController final : public QObject, private SoftwareUpdaterDelegate {
    Q_OBJECT

    Q_PROPERTY(bool canCheckForUpdates READ canCheckForUpdates NOTIFY canCheckForUpdatesChanged)

public:
    // Starts the updater with this bridge answering its questions, turns off
    // automatic downloads and mirrors whether a check is possible.
    explicit UpdateController(AppModel& model, QObject* parent = nullptr);
    ~UpdateController() override;
    UpdateController(const UpdateController&) = delete;
    UpdateController& operator=(const UpdateController&) = delete;

    // Mirrors the updater's own answer, starting with its value at creation.
    bool canCheckForUpdates() const { return canCheckForUpdates_; }
    // The "Check for Updates…" command: a check the user asked for, unless
    // the model is gone or a run is going.
    void checkForUpdates();

    // A background check was refused during a run and is owed.
    bool isCheckOwed() const { return checkAfterCleanup_; }

    // The refusal of a check during a run: code 1 in this domain.
    static const QString& errorDomain();

signals:
    void canCheckForUpdatesChanged();

private:
    std::optional<UpdateCheckRefusal> mayPerformUpdateCheck(UpdateCheckKind kind) override;
    bool shouldPostponeRelaunch(std::function<void()> relaunch) override;
    bool supportsGentleScheduledUpdateReminders() override;

    bool isModelRunning() const;
    void setCanCheckForUpdates(bool value);
    // The reaction to a new isRunning value, run as a queued call.
    void runningChanged(bool isRunning);
    void runDeferredCheck();

    QPointer<AppModel> model_;
    SoftwareUpdater* updater_;
    bool canCheckForUpdates_ = false;
    std::optional<bool> lastRunning_;
    std::function<void()> postponedRelaunch_;
    bool checkAfterCleanup_ = false;
};

} // namespace vexo
