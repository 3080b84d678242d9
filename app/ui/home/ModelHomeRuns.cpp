#include "app/ui/home/ModelHomeRuns.h"

#include "app/model/AppModel.h"

#include <memory>

namespace vexo::ui {
namespace {

// What the model did while one request was under way.
struct RunWatch {
    std::optional<QUuid> lastRunBefore;
    bool wasBusy = false;
    qint64 totalFreedBefore = 0;
    bool hasReport = false;
    bool hasNewError = false;
    // A cleanup or preview asked for with no kind of file selected.
    bool isNothingSelected = false;
};

std::optional<QUuid> lastRunID(const AppModel& model)
{
    return model.lastRun() ? std::optional(model.lastRun()->id) : std::nullopt;
}

RunOutcome outcomeOf(const AppModel& model, const RunWatch& watch, bool isPreview)
{
    RunOutcome outcome;
    const bool hasNewRun = lastRunID(model) != watch.lastRunBefore;
    if (hasNewRun && watch.hasReport) {
        outcome.start = RunOutcome::Start::ran;
        outcome.wasCancelled = model.lastRun()->wasCancelled;
        outcome.error = model.cleanError();
    } else if (hasNewRun) {
        // Begun and ended before any work: the confirmation was called off,
        // or the protected paths could not be read once it was given.
        outcome.start = RunOutcome::Start::notStarted;
        outcome.error = watch.hasNewError ? model.cleanError() : std::nullopt;
    } else if (watch.wasBusy) {
        outcome.start = RunOutcome::Start::refusedBusy;
    } else if (watch.isNothingSelected) {
        outcome.start = RunOutcome::Start::nothingSelected;
        outcome.error = model.cleanError();
    } else {
        // Refused before a run began; the model set the error just now (to
        // the same text, perhaps, as before).
        outcome.start = RunOutcome::Start::notStarted;
        outcome.error = model.cleanError();
    }
    outcome.bytes = isPreview ? model.lastFoundBytes().value_or(0) : model.totalFreedBytes() - watch.totalFreedBefore;
    outcome.trashBytes = model.trashBytes();
    return outcome;
}

} // namespace

ModelHomeRuns::ModelHomeRuns(AppModel& model)
    : model_(model)
{
}

QFuture<RunOutcome> ModelHomeRuns::preview() { return run(CleanRunKind::preview); }

QFuture<RunOutcome> ModelHomeRuns::clean() { return run(CleanRunKind::clean); }

QFuture<RunOutcome> ModelHomeRuns::emptyTrash() { return run(CleanRunKind::emptyTrash); }

bool ModelHomeRuns::canEmptyTrash() const { return model_.canEmptyTrash(); }

bool ModelHomeRuns::hasSelection() const { return !model_.selectedTargets().empty(); }

QFuture<RunOutcome> ModelHomeRuns::run(CleanRunKind kind)
{
    auto watch = std::make_shared<RunWatch>();
    watch->lastRunBefore = lastRunID(model_);
    watch->wasBusy = model_.isRunning();
    watch->totalFreedBefore = model_.totalFreedBytes();
    watch->isNothingSelected = kind != CleanRunKind::emptyTrash && model_.selectedTargets().empty();
    // Listens only while the request is under way.
    auto* listener = new QObject(&model_);
    QObject::connect(&model_, &AppModel::cleanReportChanged, listener, [watch] { watch->hasReport = true; });
    QObject::connect(&model_, &AppModel::cleanErrorChanged, listener, [watch] { watch->hasNewError = true; });

    QFuture<void> started = kind == CleanRunKind::emptyTrash ? model_.emptyTrash() : model_.startClean(kind);
    const bool isPreview = kind == CleanRunKind::preview;
    // The model outlives the face that asked (and this object with it).
    AppModel& model = model_;
    return started
        .then(&model,
            [&model, watch, listener, isPreview]() -> QFuture<RunOutcome> {
                delete listener;
                if (isPreview)
                    return QtFuture::makeReadyFuture(outcomeOf(model, *watch, true));
                // Fresh free space and Trash size before the outcome is read.
                return model.refreshStatus(true).then(
                    &model, [&model, watch] { return outcomeOf(model, *watch, false); });
            })
        .unwrap();
}

} // namespace vexo::ui
