#pragma once

#include "app/model/AuthorizationOutcome.h"
#include "app/platform/Clock.h"
#include "app/platform/IdentityConfirmer.h"
#include "app/platform/ProbeOpener.h"

#include <QDateTime>
#include <QFuture>
#include <QObject>
#include <QString>

#include <memory>

namespace vexo {

// Knows whether the program has Full Disk Access and whether the device can
// confirm the user's identity, and asks for that confirmation before
// destructive work. Its state changes only in refresh(); until the first
// refresh access reads false. GUI thread only.
class SecurityGate final : public QObject {
    Q_OBJECT

    Q_PROPERTY(bool hasFullDiskAccess READ hasFullDiskAccess NOTIFY changed)
    Q_PROPERTY(vexo::BiometryKind biometryKind READ biometryKind NOTIFY changed)
    Q_PROPERTY(bool canUseBiometrics READ canUseBiometrics NOTIFY changed)
    Q_PROPERTY(QDateTime lastChecked READ lastChecked NOTIFY changed)

public:
    SecurityGate(QString home, std::shared_ptr<ProbeOpener> opener, std::shared_ptr<IdentityConfirmer> identity,
        std::shared_ptr<Clock> clock, QObject* parent = nullptr);

    // One of the probe locations opened at the last refresh.
    bool hasFullDiskAccess() const { return hasFullDiskAccess_; }
    BiometryKind biometryKind() const { return biometryKind_; }
    // The device-owner policy (biometrics or passcode) could be evaluated at
    // the last refresh.
    bool canUseBiometrics() const { return canUseBiometrics_; }
    // Invalid (the distant past) until the first refresh.
    const QDateTime& lastChecked() const { return lastChecked_; }

    // Probes access and the confirmation policy again, then announces `changed`.
    void refresh();
    // Asks the user to confirm `operation` ("cleanup", "remove <app>"). With
    // no confirmation available the answer is at once proceedWithNote and no
    // prompt is shown.
    QFuture<AuthorizationOutcome> authorize(const QString& operation);

    // How the user will confirm: "Touch ID", "Face ID", "Optic ID", "your
    // device passcode" or "your password".
    QString confirmationMethod() const;
    // canUseBiometrics with a biometry kind other than none.
    bool isBiometricsUsable() const;

    // What the probe reads, for the places that explain access instead of
    // opening a settings page (this system has none).
    QString accessExplanation() const;

signals:
    void changed();

private:
    // The probe: the locations in order; a missing one (or one below a
    // file) is passed over, any other failure means no access at once.
    bool canReadProtectedLocation() const;

    QString home_;
    std::shared_ptr<ProbeOpener> opener_;
    std::shared_ptr<IdentityConfirmer> identity_;
    std::shared_ptr<Clock> clock_;

    bool hasFullDiskAccess_ = false;
    BiometryKind biometryKind_ = BiometryKind::none;
    bool canUseBiometrics_ = false;
    QDateTime lastChecked_;
};

} // namespace vexo
