/*
 * Puts either the home face or the workspace in front, following the model's isShowingDetails, and
 * sends what is pressed on the home face to the phase machine, the model or a dialog. Changes come
 * back as signals: updateFace hands the face a fresh snapshot of the model and the current phase,
 * provided the face is in front. Switching faces and asking before a clean go through the model,
 * whose change signals then call showFace and showCleanConfirmation. The workspace and the dialogs
 * are held in QPointers, so a deleted one reads as null and a new one can be made.
 */
#include "app/ui/home/ContentView.h"

#include "app/model/AppModel.h"
#include "app/model/Texts.h"
#include "app/platform/ActivationSource.h"
#include "app/ui/clean/CleanRunAnnouncer.h"
#include "app/ui/home/FaceSwitcher.h"
#include "app/ui/home/HomeFace.h"
#include "app/ui/home/HomePhaseMachine.h"
#include "app/ui/home/HomeRules.h"
#include "app/ui/home/ModelHomeRuns.h"
#include "app/ui/home/PhaseClock.h"
#include "app/ui/kit/access/ReadingOrder.h"
#include "app/ui/kit/services/StopRun.h"
#include "app/ui/kit/widgets/Confirmation.h"
#include "app/ui/kit/widgets/FullDiskAccessExplanation.h"
#include "app/ui/workspace/AdvancedView.h"

#include <QDialog>
#include <QVBoxLayout>

namespace vexo::ui {

// Members are built in the order the header declares them, and machine_ takes references to *runs_
// and *clock_, so those two must stay declared ahead of it. The announcer's lambda reads machine_
// through `this` when it is called, so it sees the phase of that moment.
ContentView::ContentView(
    AppModel& model, const UiServices& services, std::shared_ptr<PhaseClock> clock, QWidget* parent)
    : QWidget(parent)
    , model_(model)
    , services_(services)
    , clock_(clock ? std::move(clock) : std::make_shared<SteadyPhaseClock>())
    , runs_(std::make_unique<ModelHomeRuns>(model))
    , machine_(new HomePhaseMachine(*runs_, *clock_, this))
    , switcher_(new FaceSwitcher(services.reducesMotion(), this))
    , home_(new HomeFace(services.clock(), services.reducesMotion()))
    , runAnnouncer_(new CleanRunAnnouncer(model, this, [this] { return machine_->phase().isBusy(); }))
{
    setObjectName(QStringLiteral("contentView"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(switcher_);

    connect(machine_, &HomePhaseMachine::phaseChanged, this, &ContentView::updateFace);
    connect(home_, &HomeFace::actionTriggered, this, &ContentView::act);
    connect(home_, &HomeFace::uninstallRequested, this, &ContentView::showUninstallSheet);
    connect(home_, &HomeFace::trashRequested, this, &ContentView::askToEmptyTrash);
    connect(home_, &HomeFace::detailsRequested, this, [this] { model_.setShowingDetails(true); });
    connect(&model_, &AppModel::isShowingDetailsChanged, this, &ContentView::showFace);
    connect(&model_, &AppModel::isConfirmingCleanChanged, this, &ContentView::showCleanConfirmation);
    connect(&model_.activation(), &ActivationSource::activated, this, &ContentView::applicationBecameActive);

    // Every value the face draws from.
    for (auto changed : { &AppModel::cleanProgressChanged, &AppModel::cleanStageNameChanged,
             &AppModel::cleanRunningBytesChanged, &AppModel::spaceNotYetReturnedReasonChanged,
             &AppModel::enabledTargetIDsChanged, &AppModel::includeSystemLocationsChanged,
             &AppModel::freeSpaceBytesChanged, &AppModel::capacityBytesChanged, &AppModel::statusChanged,
             &AppModel::totalFreedBytesChanged, &AppModel::isRunningChanged, &AppModel::securityChanged })
        connect(&model_, changed, this, &ContentView::updateFace);

    // The signals above report later changes only, so what the model already holds is applied once
    // by hand, including a confirmation that is already pending.
    showFace();
    showCleanConfirmation();
}

// Defined here because the header only declares ModelHomeRuns, and the unique_ptr needs the
// complete type to delete it.
ContentView::~ContentView() = default;

const HomePhase& ContentView::phase() const { return machine_->phase(); }

AdvancedView* ContentView::workspace() const { return workspace_; }

Alert* ContentView::cleanConfirmation() const { return cleanConfirmation_; }

Alert* ContentView::trashConfirmation() const { return trashConfirmation_; }

bool ContentView::isConfirmingEmptyTrash() const { return trashConfirmation_ != nullptr; }

// Visibility counts as well as the pointer: a closed sheet is deleted later by the event loop, and
// until then sheet_ is still set.
bool ContentView::isShowingUninstall() const { return sheet_ && sheet_->isVisible(); }

void ContentView::scan() { machine_->scan(); }

// Asks nothing itself. A press on cleanNow gets here through the confirmation's callback.
void ContentView::startClean() { machine_->startClean(); }

void ContentView::emptyTrash() { machine_->emptyTrash(); }

// There is no default case, so a compiler with switch warnings on can point out a new HomeAction
// that is not handled here.
void ContentView::act(HomeAction action)
{
    switch (action) {
    case HomeAction::scan:
        scan();
        return;
    case HomeAction::stop:
        stopCurrentRun(model_);
        return;
    // A true result from requestClean means it refused. Otherwise nothing is left to do here,
    // because the model's flag change opens the dialog through showCleanConfirmation.
    case HomeAction::cleanNow:
        // The same confirmation as the Clean screen's; its "Clean Up" starts
        // the run. Its only refusal, nothing selected, is this face's to show.
        if (model_.requestClean())
            machine_->refuseNothingSelected();
        return;
    case HomeAction::notNow:
        machine_->returnToIdle(defaultEase);
        return;
    case HomeAction::done:
    case HomeAction::tryAgain:
        machine_->returnToIdle();
        return;
    case HomeAction::chooseInDetails:
        // Where the selection is made: the workspace's Clean screen.
        machine_->returnToIdle();
        // The change signal runs showFace inside this call, so workspace_ exists by the next line.
        // Selecting the screen first would find no workspace, and the new one would open on the
        // Overview.
        model_.setShowingDetails(true);
        if (workspace_)
            workspace_->select(Screen::clean);
        return;
    }
}

// Harmless to call again with nothing changed: an existing workspace_ ends one branch and a home
// face already in front ends the other. In the constructor's call home_ has not been presented
// yet, so it goes through.
void ContentView::showFace()
{
    if (model_.isShowingDetails()) {
        if (workspace_)
            return;
        // A new workspace each time: it opens on the Overview.
        workspace_ = new AdvancedView(model_, services_);
        switcher_->present(workspace_, FaceSwitcher::Edge::trailing, false);
        return;
    }
    if (switcher_->current() == home_)
        return;
    // Caught up before it shows, so it moves and says nothing for what
    // happened while the workspace was in front.
    presentFace();
    switcher_->present(home_, FaceSwitcher::Edge::leading, true);
    // Cleared here without waiting for the widget to be deleted. Were it still set at the next
    // switch to details, the check above would return and no workspace would be presented.
    workspace_ = nullptr;
    // The workspace took the focus with it; Return presses the main button.
    home_->focusMainButton();
}

// Runs when the flag rises and when it falls. A lowered flag or a dialog still open returns at
// once, so two dialogs never stack, and the reset made by the finished handler below ends at the
// first test.
void ContentView::showCleanConfirmation()
{
    if (!model_.isConfirmingClean() || cleanConfirmation_)
        return;
    const ConfirmationRequest request {
        translated("Clean up now?"),
        model_.cleanConfirmationText(),
        translated("Clean Up"),
        translated("Cancel"),
        true,
        QStringLiteral("contentView.cleanConfirmation"),
    };
    cleanConfirmation_ = askConfirmation(this, request, [this] { startClean(); });
    // However it closes, the model stops asking.
    connect(cleanConfirmation_, &QDialog::finished, this, [this] { model_.setConfirmingClean(false); });
}

// Access comes first: without it the explanation takes the place of the question. No model flag
// stands behind this dialog, so trashConfirmation_ alone tells whether it is open.
void ContentView::askToEmptyTrash()
{
    if (!model_.hasFullDiskAccess()) {
        showFullDiskAccessExplanation(model_, this);
        return;
    }
    if (trashConfirmation_)
        return;
    // The size in the text is read once, so an open dialog keeps the figure it was opened with.
    const ConfirmationRequest request {
        translated("Empty the Trash?"),
        trashConfirmationText(model_.trashBytes()),
        translated("Empty Trash"),
        translated("Cancel"),
        true,
        QStringLiteral("contentView.trashConfirmation"),
    };
    trashConfirmation_ = askConfirmation(this, request, [this] { emptyTrash(); });
}

void ContentView::showUninstallSheet()
{
    // A closed sheet that still waits for its deletion does not block a new one.
    if (isShowingUninstall() || !sheetFactory_)
        return;
    sheet_ = sheetFactory_(model_, services_, this);
    if (!sheet_)
        return;
    // A new sheet each time, in its initial state.
    sheet_->setAttribute(Qt::WA_DeleteOnClose);
    // open() returns at once, and sheet_ follows the sheet until it deletes itself.
    sheet_->open();
}

void ContentView::applicationBecameActive()
{
    // The result is dropped on purpose: new figures reach the face through the model's change
    // signals.
    if (refreshesOnActivation(model_.isShowingDetails(), machine_->phase(), model_.isRunning()))
        static_cast<void>(model_.refreshStatus(true));
}

// Builds the whole snapshot afresh on each call, so any of the connected signals can trigger the
// same update without saying what changed.
HomeFaceState ContentView::faceState() const
{
    HomeFaceState state;
    state.cleanProgress = model_.cleanProgress();
    state.cleanStageName = model_.cleanStageName();
    state.cleanRunningBytes = model_.cleanRunningBytes();
    state.spaceNotYetReturnedReason = model_.spaceNotYetReturnedReason();
    state.isSelectionSafe = selectionIsSafe(model_.selectedTargets());
    state.freeSpaceBytes = model_.freeSpaceBytes();
    state.capacityBytes = model_.capacityBytes();
    // The status and its memory part can each be missing, and then the memory fields keep their
    // defaults. The total can also be missing alone, which leaves the percentage set without it.
    if (model_.status() && model_.status()->memory) {
        const SystemStatus::Memory& memory = *model_.status()->memory;
        state.memoryUsedPercent = memory.usedPercent;
        if (memory.total)
            state.memoryTotalBytes = static_cast<qint64>(*memory.total);
    }
    state.totalFreedBytes = model_.totalFreedBytes();
    state.trashBytes = model_.trashBytes();
    state.canEmptyTrash = model_.canEmptyTrash();
    state.isRunning = model_.isRunning();
    state.hasFullDiskAccess = model_.hasFullDiskAccess();
    return state;
}

void ContentView::updateFace()
{
    // A face nobody sees changes nothing a screen reader would be told of;
    // it catches up when it comes back.
    if (switcher_->current() == home_)
        presentFace();
}

// Does not check which face is in front, and showFace depends on that: it calls this before home_
// is current, when updateFace would do nothing.
void ContentView::presentFace()
{
    // State goes before phase, so the face already holds the current figures when the phase
    // arrives.
    home_->setState(faceState());
    home_->setPhase(machine_->phase(), machine_->phaseCurve());
}

// QWidget's own version passes the request up to the parent, so Tab in a child that does not
// override this ends up here.
bool ContentView::focusNextPrevChild(bool next)
{
    return moveFocusInReadingOrder(*this, next);
}

} // namespace vexo::ui
