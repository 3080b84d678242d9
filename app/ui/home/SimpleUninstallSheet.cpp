/*
 * Runs one app removal as a modal dialog, from the list through the question to the result. step_
 * decides which face is visible, and setStep() is where it changes, together with the Done button,
 * the announcement, the fade and the signal. A removal is a chain of waits: confirmRemoval() leads
 * to remove(), which gets the model's clearance and quits running copies, then removeQuitApp()
 * inspects, refreshes the preview and uninstalls. A refusal or a copy that stays open ends the
 * chain early in a failed step. The model is shared, so its signals can refresh the list during
 * any step.
 */
#include "app/ui/home/SimpleUninstallSheet.h"

#include "app/model/AppModel.h"
#include "app/model/Texts.h"
#include "app/platform/QuitRunningCopies.h"
#include "app/ui/home/Bounce.h"
#include "app/ui/home/HomeBackground.h"
#include "app/ui/home/PhaseRules.h"
#include "app/ui/home/SimpleUninstallRules.h"
#include "app/ui/home/UninstallAppList.h"
#include "app/ui/home/UninstallFaces.h"
#include "app/ui/home/UninstallSheetParts.h"
#include "app/ui/kit/access/Announcer.h"
#include "app/ui/kit/widgets/Confirmation.h"
#include "app/ui/kit/access/ReadingOrder.h"
#include "app/ui/kit/services/WhenFinished.h"
#include "app/ui/kit/widgets/TextLabel.h"
#include "app/ui/kit/services/UiServices.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace vexo::ui {

// Members are initialised in the order the class declares them. faces_ must therefore stay
// declared ahead of the faces that take it as parent, and clock_ and reducesMotion_ ahead of
// ticker_.
SimpleUninstallSheet::SimpleUninstallSheet(
    AppModel& model, const UiServices& services, std::optional<std::string> ownBundleID, QWidget* parent)
    : QDialog(parent)
    , model_(model)
    , clock_(services.clock())
    , reducesMotion_(services.reducesMotion())
    , ownBundleID_(std::move(ownBundleID))
    , doneButton_(makeSheetSoftButton(translated("Done"), QStringLiteral("uninstallSheet.doneButton"), this))
    , announcer_(new Announcer(this))
    , faces_(new QStackedWidget(this))
    , loadingFace_(new UninstallLoadingFace(services, faces_))
    , emptyFace_(new UninstallEmptyFace(faces_))
    , list_(new UninstallAppList(model.appIcons(), services, faces_))
    , removingFace_(new UninstallRemovingFace(services, faces_))
    , removedFace_(new UninstallRemovedFace(faces_))
    , failedFace_(new UninstallFailedFace(faces_))
    , ticker_(new MotionTicker(this, clock_, reducesMotion_))
    , fade_(new QGraphicsOpacityEffect(faces_))
{
    setObjectName(QStringLiteral("uninstallSheet"));
    setWindowTitle(translated("Remove an app"));
    setWindowModality(Qt::WindowModal);
    setFixedSize(sheetWidth, sheetHeight);
    // The home screen's backdrop, behind everything; the sheet never changes size.
    auto* background = new HomeBackground(this);
    // rect() already has the final size because setFixedSize() ran above; taken earlier, it would
    // give the backdrop the dialog's default size.
    background->setGeometry(rect());
    background->lower();

    auto* title = new TextLabel(translated("Remove an app"), TextStyle::title2, ThemeColor::primary, this);
    title->setFont(systemFont(24, QFont::Bold, FontDesign::rounded));
    auto* subtitle = new TextLabel(
        translated("Biggest apps first. Removed apps go to the Trash."), TextStyle::body, ThemeColor::secondary, this);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(4);
    titles->addWidget(title);
    titles->addWidget(subtitle);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(24, 24, 24, 24);
    header->addLayout(titles);
    header->addStretch(1);
    header->addWidget(doneButton_, 0, Qt::AlignVCenter);
    // Escape reaches reject() through the dialog itself.
    doneButton_->setAutoDefault(false);

    // The stack shows the first widget added until refreshList() picks a face at the end of the
    // constructor.
    for (QWidget* face :
        std::initializer_list<QWidget*> { loadingFace_, emptyFace_, list_, removingFace_, removedFace_, failedFace_ })
        faces_->addWidget(face);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(header);
    layout->addWidget(makeSheetDivider(0, this));
    layout->addWidget(faces_, 1);

    // The effect costs a redraw through a picture: on only while a face fades in.
    fade_->setEnabled(false);
    // The effect sits on the stack, not on a single face, so one opacity serves whichever face is
    // current.
    faces_->setGraphicsEffect(fade_);
    connect(ticker_, &MotionTicker::ticked, this, &SimpleUninstallSheet::applyMotion);

    connect(doneButton_, &QPushButton::clicked, this, &SimpleUninstallSheet::reject);
    // Each presentation is a sheet of its own, whichever way it was closed.
    connect(this, &QDialog::finished, this, &QObject::deleteLater);
    connect(list_, &UninstallAppList::removeRequested, this, &SimpleUninstallSheet::confirmRemoval);
    connect(
        removedFace_, &UninstallRemovedFace::anotherRequested, this, [this] { setStep(UninstallStep::choosing()); });
    connect(failedFace_, &UninstallFailedFace::backRequested, this, [this] { setStep(UninstallStep::choosing()); });
    // Either signal may arrive in the middle of a removal. The rows are then renewed behind the
    // current face, as showCurrentFace() goes by step_ first.
    connect(&model_, &AppModel::installedAppsChanged, this, &SimpleUninstallSheet::refreshList);
    connect(&model_, &AppModel::isLoadingAppsChanged, this, &SimpleUninstallSheet::showCurrentFace);

    // Comes last because it fills list_ and chooses a face, and so needs the stack complete. Apps
    // the model already holds appear without waiting for a signal.
    refreshList();
}

SimpleUninstallSheet::~SimpleUninstallSheet() = default;

std::vector<InstalledApp> SimpleUninstallSheet::apps() const
{
    // Filtered and sorted anew on every call, so the result follows the model and callers own
    // their copy.
    return SimpleUninstallRules::removableApps(model_.installedApps(), ownBundleID_);
}

void SimpleUninstallSheet::confirmRemoval(const InstalledApp& app)
{
    // One question at a time, and none outside the list. Both answers below reset confirmation_;
    // if one did not, later requests would be ignored here.
    if (step_.kind != UninstallStep::Kind::choosing || confirmation_ != nullptr)
        return;
    const QString name = QString::fromStdString(app.name);
    // Whether a copy runs is read as the question is asked; remove() looks again.
    const bool isOpen = !model_.runningApplications().copies(app).empty();
    // The callbacks outlive this call, so the app is captured by value; the reference may belong
    // to a row that a refresh replaces.
    confirmation_ = askConfirmation(
        this,
        { SimpleUninstallRules::confirmTitle(name),
            SimpleUninstallRules::confirmMessage(name, isOpen, app.kind == InstalledApp::Kind::flatpak),
            translated("Remove"), translated("Cancel"), true, QStringLiteral("uninstallSheet.confirmation") },
        [this, app] {
            confirmation_ = nullptr;
            remove(app);
        },
        [this] { confirmation_ = nullptr; });
}

void SimpleUninstallSheet::remove(const InstalledApp& app)
{
    const QString name = QString::fromStdString(app.name);
    // Set before the first wait, so that closing the sheet or asking about another app is blocked
    // from here until the chain ends in a result.
    setStep(UninstallStep::removing(name));
    // What the model needs is settled before a running copy is asked to
    // quit: a removal it would refuse leaves the app running and says why.
    whenFinished(model_.prepareRemoval(app), this, [this, app, name](const RemovalClearance& clearance) {
        // A refusal ends the chain before any copy is asked to quit, and its text becomes the
        // failed face's message.
        if (clearance.refusal) {
            setStep(UninstallStep::failed(*clearance.refusal));
            return;
        }
        RunningApplications& running = model_.runningApplications();
        std::vector<RunningCopy> copies = running.copies(app);
        if (copies.empty()) {
            removeQuitApp(app, clearance.permit);
            return;
        }
        // The permit is copied out of the clearance, which is a reference parameter and need not
        // last until the copies have quit.
        whenFinished(quitRunningCopies(running, std::move(copies), this), this,
            [this, app, name, permit = clearance.permit](bool hasQuit) {
                if (!hasQuit) {
                    setStep(SimpleUninstallRules::notClosedStep(name));
                    return;
                }
                removeQuitApp(app, permit);
            });
    });
}

void SimpleUninstallSheet::removeQuitApp(const InstalledApp& app, quint64 permit)
{
    // The order matters: the inspection has to finish first, the bundle flag is set before the
    // preview is refreshed so that the refresh runs with it on, and the uninstall starts last with
    // the permit from the clearance.
    whenFinished(model_.inspectForRemoval(app), this, [this, app, permit] {
        model_.setIncludeApplicationBundle(true);
        model_.refreshUninstallPreview();
        whenFinished(model_.performUninstall(permit), this, [this, name = QString::fromStdString(app.name)] {
            // Report and notice are read from the model once the uninstall has finished; read
            // sooner, they could not describe this removal.
            setStep(SimpleUninstallRules::resultStep(name, model_.uninstallReport(), model_.uninstallNotice()));
        });
    });
}

void SimpleUninstallSheet::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A dialog can get several show events, for instance when hidden and shown again; the flag
    // limits loading to the first.
    if (hasAppeared_)
        return;
    hasAppeared_ = true;
    // A list the model already holds is shown without being discovered again.
    if (model_.installedApps().empty())
        model_.loadInstalledApps();
}

void SimpleUninstallSheet::reject()
{
    // finished() leads to deleteLater(), so closing now would destroy the sheet before the
    // removal's result could be shown.
    if (step_.kind == UninstallStep::Kind::removing)
        return;
    QDialog::reject();
}

void SimpleUninstallSheet::setStep(UninstallStep step)
{
    // Setting an equal step does nothing: no second fade, announcement or stepChanged().
    if (step == step_)
        return;
    step_ = std::move(step);
    doneButton_->setEnabled(step_.kind != UninstallStep::Kind::removing);
    // Must precede the announcements, which read the title, hint and message that this call puts
    // into the faces.
    showCurrentFace();
    // How the removal ended, once the focus has moved with the new face.
    if (step_.kind == UninstallStep::Kind::removed)
        announcer_->announce(removedFace_->title(), removedFace_->hint());
    else if (step_.kind == UninstallStep::Kind::failed)
        announcer_->announce(failedFace_->message());
    // Along the spring the home face lands a run's result with.
    const double now = clock_.now();
    // With reduced motion or a hidden sheet the tween starts at its end value 1, and no bounce is
    // scheduled.
    const bool moves = !reducesMotion_ && isVisible();
    stepIn_.jumpTo(moves ? 0 : 1);
    stepIn_.moveTo(1, now, phaseMotion::runEnds, !moves);
    // The bounce waits for the fade: with a curve of 0.5 s and now at 10, it starts at 10.5. The
    // value -1 means no bounce.
    bounceStart_ = moves && step_.kind == UninstallStep::Kind::removed ? now + curveDuration(phaseMotion::runEnds) : -1;
    // The ticker has to outlast both motions, so it runs to the later end.
    ticker_->runUntil(std::max(stepIn_.endTime(), bounceStart_ + bounceSeconds));
    // Applied at once so that a fading face starts out transparent instead of flashing up before
    // the first tick, and so that a step without motion reaches its final look.
    applyMotion();
    emit stepChanged();
}

double SimpleUninstallSheet::stepTransitionProgress() const { return stepIn_.value(clock_.now()); }

qreal SimpleUninstallSheet::checkScale() const { return removedFace_->checkScale(); }

void SimpleUninstallSheet::applyMotion()
{
    const double now = clock_.now();
    // A spring can overshoot: 1.04 is clamped to 1, which also switches the effect off below.
    const double opacity = std::clamp(stepIn_.value(now), 0.0, 1.0);
    fade_->setOpacity(opacity);
    fade_->setEnabled(opacity < 1);
    // While the face still fades in, the time passed is negative, such as 10.2 - 10.5 = -0.3, so
    // bounceScale() has to cope with times before the start.
    removedFace_->setCheckScale(bounceStart_ < 0 ? 1 : bounceScale(now - bounceStart_));
}

void SimpleUninstallSheet::showCurrentFace()
{
    switch (step_.kind) {
    case UninstallStep::Kind::choosing:
        // Loading shows just while there is nothing to list; a reload with apps at hand keeps the
        // list up. The empty face goes by the list's rows, since the model may hold apps that
        // removableApps() all leaves out.
        if (model_.isLoadingApps() && model_.installedApps().empty())
            faces_->setCurrentWidget(loadingFace_);
        else if (list_->rows().isEmpty())
            faces_->setCurrentWidget(emptyFace_);
        else
            faces_->setCurrentWidget(list_);
        return;
    case UninstallStep::Kind::removing:
        // step_.text is the app's name in the removing and removed steps, but the whole message in
        // the failed step.
        removingFace_->setName(step_.text);
        faces_->setCurrentWidget(removingFace_);
        return;
    case UninstallStep::Kind::removed:
        removedFace_->setName(step_.text, step_.wasUninstalled);
        faces_->setCurrentWidget(removedFace_);
        return;
    case UninstallStep::Kind::failed:
        failedFace_->setMessage(step_.text);
        faces_->setCurrentWidget(failedFace_);
        return;
    }
}

void SimpleUninstallSheet::refreshList()
{
    // The rows are set before the face is chosen, because showCurrentFace() reads them to decide
    // between the list and the empty face.
    list_->setApps(apps(), model_.now());
    showCurrentFace();
    // The faces are made before the header above them; rows come anew.
    orderChildrenAsSeen(*this);
}

bool SimpleUninstallSheet::focusNextPrevChild(bool next)
{
    return moveFocusInReadingOrder(*this, next);
}

} // namespace vexo::ui
