#pragma once

#include "app/ui/home/HomePhase.h"
#include "app/ui/home/HomeRules.h"
#include "app/ui/kit/services/UiServices.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QDialog;

namespace vexo {
class AppModel;
} // namespace vexo

namespace vexo::ui {

class AdvancedView;
class Alert;
class CleanRunAnnouncer;
class FaceSwitcher;
class HomeFace;
class HomePhaseMachine;
class ModelHomeRuns;
class PhaseClock;

// The content of the one window and the root of both faces: the home face,
// or the workspace while the model's isShowingDetails is true. It owns what
// either face raises: the "Clean up now?" confirmation (the model's
// isConfirmingClean), the "Empty the Trash?" confirmation and the app-removal
// sheet, and it refreshes the status quietly when the application becomes
// active while nothing runs.
class ContentView : public QWidget {
    Q_OBJECT

public:
    using Phase = HomePhase;
    // Makes the one-app removal sheet over the model, a new one each time
    // "Remove unused apps" is pressed; the view opens it window-modally and
    // it is deleted when closed. Until a factory is set the row does nothing.
    using SheetFactory = std::function<QDialog*(AppModel& model, const UiServices& services, QWidget* parent)>;

    // `clock` measures how long a scan has been on screen; the steady clock
    // when null.
    ContentView(AppModel& model, const UiServices& services, std::shared_ptr<PhaseClock> clock = nullptr,
        QWidget* parent = nullptr);
    ~ContentView() override;

    const HomePhase& phase() const;
    HomeFace* home() const { return home_; }
    // Null while the home face shows.
    AdvancedView* workspace() const;
    // Null while not shown.
    Alert* cleanConfirmation() const;
    Alert* trashConfirmation() const;
    bool isConfirmingEmptyTrash() const;
    bool isShowingUninstall() const;

    void setSheetFactory(SheetFactory factory) { sheetFactory_ = std::move(factory); }

    // The actions of the faces and of the confirmations.
    void scan();
    void startClean();
    void emptyTrash();

protected:
    // Tab and Shift-Tab move in reading order (ReadingOrder.h).
    bool focusNextPrevChild(bool next) override;

private:
    void act(HomeAction action);
    void showFace();
    void showCleanConfirmation();
    void askToEmptyTrash();
    void showUninstallSheet();
    void applicationBecameActive();
    // The face's state and phase from the model and the phase machine;
    // updateFace does it only while the face is in front.
    void updateFace();
    void presentFace();
    HomeFaceState faceState() const;

    AppModel& model_;
    UiServices services_;
    std::shared_ptr<PhaseClock> clock_;
    std::unique_ptr<ModelHomeRuns> runs_;
    HomePhaseMachine* machine_;
    FaceSwitcher* switcher_;
    HomeFace* home_;
    CleanRunAnnouncer* runAnnouncer_;
    QPointer<AdvancedView> workspace_;
    QPointer<Alert> cleanConfirmation_;
    QPointer<Alert> trashConfirmation_;
    QPointer<QDialog> sheet_;
    SheetFactory sheetFactory_;
};

} // namespace vexo::ui
