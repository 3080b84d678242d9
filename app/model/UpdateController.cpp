#include "app/model/UpdateController.h"

#include "app/model/AppModel.h"
#include "app/model/Texts.h"

namespace vexo {

UpdateController::UpdateController(AppModel& model, QObject* parent)
    : QObject(parent)
    , model_(&model)
    , updater_(&model.softwareUpdater())
{
    updater_->start(this);
    updater_->setAutomaticallyDownloadsUpdates(false);
    setCanCheckForUpdates(updater_->canCheckForUpdates());
    connect(updater_, &SoftwareUpdater::canCheckForUpdatesChanged, this, &UpdateController::setCanCheckForUpdates);

    // Like a subscription to isRunning: the current value first, then each
    // change, equal values ignored; every reaction runs later as its own step.
    const auto schedule = [this] {
        if (!model_)
            return;
        const bool running = model_->isRunning();
        if (lastRunning_ == running)
            return;
        lastRunning_ = running;
        QMetaObject::invokeMethod(
            this, [this, running] { runningChanged(running); }, Qt::QueuedConnection);
    };
    connect(&model, &AppModel::isRunningChanged, this, schedule);
    schedule();
}

UpdateController::~UpdateController()
{
    // The model owns the updater and may outlive this bridge.
    if (model_)
        updater_->stop();
}

const QString& UpdateController::errorDomain()
{
    static const QString domain = QStringLiteral("VexoCleaner.Updates");
    return domain;
}

void UpdateController::checkForUpdates()
{
    if (!model_ || model_->isRunning())
        return;
    updater_->checkForUpdates();
}

bool UpdateController::isModelRunning() const
{
    return model_ && model_->isRunning();
}

void UpdateController::setCanCheckForUpdates(bool value)
{
    if (canCheckForUpdates_ == value)
        return;
    canCheckForUpdates_ = value;
    emit canCheckForUpdatesChanged();
}

void UpdateController::runningChanged(bool isRunning)
{
    // A value that changed again before this step ran is not acted on.
    if (isRunning || !model_ || model_->isRunning())
        return;
    if (postponedRelaunch_) {
        const auto relaunch = std::move(postponedRelaunch_);
        postponedRelaunch_ = nullptr;
        relaunch();
    }
    runDeferredCheck();
}

void UpdateController::runDeferredCheck()
{
    if (!checkAfterCleanup_)
        return;
    // Stays owed until the end of a later run.
    if (updater_->sessionInProgress())
        return;
    checkAfterCleanup_ = false;
    updater_->checkForUpdatesInBackground();
}

std::optional<UpdateCheckRefusal> UpdateController::mayPerformUpdateCheck(UpdateCheckKind kind)
{
    if (!isModelRunning())
        return std::nullopt;
    // Only the checks the updater makes on its own are owed; the user asks again.
    if (kind == UpdateCheckKind::background)
        checkAfterCleanup_ = true;
    return UpdateCheckRefusal { errorDomain(), 1,
        translated("Updates will be checked after the current operation finishes.") };
}

bool UpdateController::shouldPostponeRelaunch(std::function<void()> relaunch)
{
    if (!isModelRunning())
        return false;
    // A relaunch held earlier in the same run is dropped.
    postponedRelaunch_ = std::move(relaunch);
    return true;
}

bool UpdateController::supportsGentleScheduledUpdateReminders()
{
    return false;
}

} // namespace vexo
