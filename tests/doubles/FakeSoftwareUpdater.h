#pragma once

#include "app/platform/SoftwareUpdater.h"

#include <QStringList>

namespace vexo {

// The test double: the test sets whether a check is possible and whether a
// session is in progress, and asks the delegate the framework's questions
// itself. `events` records what the updater was asked to do, in order
// ("background check", "user check"); relaunch actions made by relaunchAction()
// record "relaunch <name>" there when called.
class FakeSoftwareUpdater final : public SoftwareUpdater {
public:
    using SoftwareUpdater::SoftwareUpdater;

    SoftwareUpdaterDelegate* delegate = nullptr;
    bool isStarted = false;
    std::optional<bool> automaticallyDownloads;
    bool isSessionInProgress = false;
    QStringList events;

    void start(SoftwareUpdaterDelegate* answering) override
    {
        delegate = answering;
        isStarted = true;
    }
    void stop() override
    {
        delegate = nullptr;
        isStarted = false;
    }
    void setAutomaticallyDownloadsUpdates(bool value) override { automaticallyDownloads = value; }
    bool canCheckForUpdates() const override { return canCheck_; }
    bool sessionInProgress() const override { return isSessionInProgress; }
    void checkForUpdatesInBackground() override { events.append(QStringLiteral("background check")); }
    void checkForUpdates() override { events.append(QStringLiteral("user check")); }

    void setCanCheckForUpdates(bool value)
    {
        if (canCheck_ == value)
            return;
        canCheck_ = value;
        emit canCheckForUpdatesChanged(value);
    }

    std::function<void()> relaunchAction(const QString& name)
    {
        return [this, name] { events.append(QStringLiteral("relaunch ") + name); };
    }

    int count(const QString& event) const { return static_cast<int>(events.count(event)); }

private:
    bool canCheck_ = false;
};

} // namespace vexo
