#pragma once

#include "app/ui/home/HomeRuns.h"

namespace vexo {
class AppModel;
enum class CleanRunKind;
} // namespace vexo

namespace vexo::ui {

// The home face's runs through the model. It tells this face's run from any
// other by the model's last run before and after, and a run that was called
// off before it did anything (the identity confirmation dismissed) from one
// that ran by whether a report came out of it; an error text counts only when
// this request set it. Live runs refresh the status quietly before their
// outcome is read, so the Trash size is the one after the run.
class ModelHomeRuns final : public HomeRuns {
public:
    explicit ModelHomeRuns(AppModel& model);

    QFuture<RunOutcome> preview() override;
    QFuture<RunOutcome> clean() override;
    QFuture<RunOutcome> emptyTrash() override;
    bool canEmptyTrash() const override;
    bool hasSelection() const override;

private:
    QFuture<RunOutcome> run(CleanRunKind kind);

    AppModel& model_;
};

} // namespace vexo::ui
