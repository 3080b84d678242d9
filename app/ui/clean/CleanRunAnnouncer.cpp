#include "app/ui/clean/CleanRunAnnouncer.h"

#include "app/model/AppModel.h"
#include "app/model/Texts.h"
#include "app/ui/clean/CleanRules.h"
#include "app/ui/kit/access/Announcer.h"

#include <utility>

namespace vexo::ui {

CleanRunAnnouncer::CleanRunAnnouncer(AppModel& model, QWidget* window, std::function<bool()> homeFaceFollowsRun)
    : QObject(window)
    , model_(model)
    , announcer_(new Announcer(window))
    , homeFaceFollowsRun_(std::move(homeFaceFollowsRun))
{
    connect(&model_, &AppModel::cleanReportChanged, this, [this] { hasNewReport_ = model_.isRunning(); });
    connect(&model_, &AppModel::cleanErrorChanged, this, &CleanRunAnnouncer::errorChanged);
    connect(&model_, &AppModel::isRunningChanged, this, &CleanRunAnnouncer::runningChanged);
}

void CleanRunAnnouncer::errorChanged()
{
    if (model_.isRunning()) {
        hasNewError_ = true;
        return;
    }
    // Refused before a run began; the home face answers its own buttons.
    const std::optional<QString>& error = model_.cleanError();
    if (error && model_.isShowingDetails())
        announcer_->announce(translated(cleanErrorTitle(*error)), translated(*error));
}

void CleanRunAnnouncer::runningChanged()
{
    if (model_.isRunning())
        return;
    const bool hasReport = std::exchange(hasNewReport_, false);
    const bool hasError = std::exchange(hasNewError_, false);
    // Neither: not a run of the clean flow, or one called off at the
    // confirmation, which says nothing.
    if (!hasReport && !hasError)
        return;
    if (!model_.isShowingDetails() && homeFaceFollowsRun_())
        return;
    const std::optional<CleanReport>& report = model_.cleanReport();
    const std::optional<QString>& error = model_.cleanError();
    if (!hasReport || !report || !model_.lastRun()) {
        // Stopped before it reported: the error says why.
        if (hasError && error)
            announcer_->announce(translated(cleanErrorTitle(*error)), translated(*error));
        return;
    }
    const RunEndAnnouncement said = runEndAnnouncement(*report, model_.lastCleanWasDryRun(), *model_.lastRun(), error);
    announcer_->announce(said.text, said.details);
}

} // namespace vexo::ui
