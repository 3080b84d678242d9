#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace vexo {

// The kinds of update check an updater makes: one the user asked for, one it
// starts on its own schedule (or the bridge asks for), and a quiet look at
// whether an update exists.
enum class UpdateCheckKind { userInitiated, background, informationOnly };

// Why a check may not run; the updater shows or logs it as it sees fit.
struct UpdateCheckRefusal {
    QString domain;
    int code = 0;
    QString description;

    bool operator==(const UpdateCheckRefusal&) const = default;
};

// The questions an updater asks the application before it acts.
class SoftwareUpdaterDelegate {
public:
    virtual ~SoftwareUpdaterDelegate() = default;
    // Absent: the check may run.
    virtual std::optional<UpdateCheckRefusal> mayPerformUpdateCheck(UpdateCheckKind kind) = 0;
    // True: the application keeps `relaunch` and calls it later itself.
    virtual bool shouldPostponeRelaunch(std::function<void()> relaunch) = 0;
    virtual bool supportsGentleScheduledUpdateReminders() = 0;
};

// A software-update framework: finds, downloads and installs new versions.
// Lives on the GUI thread.
class SoftwareUpdater : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Starts the updater with the delegate answering its questions; stop()
    // drops the delegate before it goes away.
    virtual void start(SoftwareUpdaterDelegate* delegate) = 0;
    virtual void stop() = 0;
    virtual void setAutomaticallyDownloadsUpdates(bool value) = 0;
    virtual bool canCheckForUpdates() const = 0;
    // An update is being found, downloaded or installed right now.
    virtual bool sessionInProgress() const = 0;
    virtual void checkForUpdatesInBackground() = 0;
    // The check the user started (the "Check for Updates…" command).
    virtual void checkForUpdates() = 0;

signals:
    void canCheckForUpdatesChanged(bool canCheck);
};

// A system without an update framework (this one: updates come from the
// package manager). It can never check, so the command stays disabled.
class UnavailableSoftwareUpdater final : public SoftwareUpdater {
public:
    using SoftwareUpdater::SoftwareUpdater;

    void start(SoftwareUpdaterDelegate*) override { }
    void stop() override { }
    void setAutomaticallyDownloadsUpdates(bool) override { }
    bool canCheckForUpdates() const override { return false; }
    bool sessionInProgress() const override { return false; }
    void checkForUpdatesInBackground() override { }
    void checkForUpdates() override { }
};

} // namespace vexo
