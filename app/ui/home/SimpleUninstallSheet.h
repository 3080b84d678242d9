#pragma once

#include "app/ui/home/UninstallStep.h"
#include "app/ui/kit/motion/Motion.h"
#include "core/engine/apps/InstalledApp.h"

#include <QDialog>

#include <optional>
#include <string>
#include <vector>

class QGraphicsOpacityEffect;
class QPushButton;
class QStackedWidget;

namespace vexo {
class AppModel;
}

namespace vexo::ui {

class Alert;
class AnimationClock;
class Announcer;
class UninstallAppList;
class UninstallEmptyFace;
class UninstallFailedFace;
class UninstallLoadingFace;
class UninstallRemovedFace;
class UninstallRemovingFace;
class UiServices;

// The home screen's way to remove one application: a window-modal sheet of
// 620 × 540 that lists the apps biggest first, asks before removing one,
// quits its running copies, and has the model remove it with the leftovers
// it preselects, showing progress and the result in place. It keeps no
// removal logic of its own: the model's removal flow does the work, so the
// Applications screen later shows this removal's report.
class SimpleUninstallSheet : public QDialog {
    Q_OBJECT

public:
    // `ownBundleID` is this program's identifier: an app carrying it is not
    // listed. Open the sheet with open(); it deletes itself once closed.
    SimpleUninstallSheet(
        AppModel& model, const UiServices& services, std::optional<std::string> ownBundleID, QWidget* parent = nullptr);
    ~SimpleUninstallSheet() override;

    static constexpr int sheetWidth = 620;
    static constexpr int sheetHeight = 540;

    const UninstallStep& step() const { return step_; }
    // The apps listed: from the model, not system-owned, not this program,
    // largest first.
    std::vector<InstalledApp> apps() const;
    UninstallAppList* list() const { return list_; }
    // The open confirmation, if any.
    Alert* confirmation() const { return confirmation_; }

    // How far the current step's face has come in (1 when at rest), and the
    // check mark's scale in its bounce once an app is removed.
    double stepTransitionProgress() const;
    qreal checkScale() const;

    // Raises the confirmation for `app` ("Remove" goes on with remove()).
    void confirmRemoval(const InstalledApp& app);
    // Starts removing `app` as confirmed; returns at once.
    void remove(const InstalledApp& app);

public slots:
    // "Done", Escape and the window's close button; nothing while removing.
    void reject() override;

signals:
    void stepChanged();

protected:
    // Tab and Shift-Tab move in reading order (ReadingOrder.h).
    bool focusNextPrevChild(bool next) override;
    void showEvent(QShowEvent* event) override;

private:
    void setStep(UninstallStep step);
    void showCurrentFace();
    void refreshList();
    // After the model cleared the removal and no copy runs any longer.
    void removeQuitApp(const InstalledApp& app, quint64 permit);
    void applyMotion();

    AppModel& model_;
    const AnimationClock& clock_;
    bool reducesMotion_;
    std::optional<std::string> ownBundleID_;
    UninstallStep step_;
    bool hasAppeared_ = false;

    QPushButton* doneButton_;
    Announcer* announcer_;
    QStackedWidget* faces_;
    UninstallLoadingFace* loadingFace_;
    UninstallEmptyFace* emptyFace_;
    UninstallAppList* list_;
    UninstallRemovingFace* removingFace_;
    UninstallRemovedFace* removedFace_;
    UninstallFailedFace* failedFace_;
    Alert* confirmation_ = nullptr;

    // A new step's face fades in along the home face's spring; the check
    // mark bounces once it is in.
    MotionTicker* ticker_;
    QGraphicsOpacityEffect* fade_;
    Tween stepIn_ { 1 };
    double bounceStart_ = -1;
};

} // namespace vexo::ui
