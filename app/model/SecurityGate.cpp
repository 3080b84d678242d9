/*
 * Keeps a snapshot of what the program may read and how the user can confirm an action. refresh()
 * fills the snapshot from the probe, the identity policy and the clock; the other methods answer
 * from it without probing again. authorize() therefore relies on the last refresh, and before the
 * first one it takes the path without a prompt.
 */
#include "app/model/SecurityGate.h"

#include "app/model/Texts.h"
#include "core/engine/guard/FullDiskAccessProbe.h"

#include <cerrno>

namespace vexo {

SecurityGate::SecurityGate(QString home, std::shared_ptr<ProbeOpener> opener,
    std::shared_ptr<IdentityConfirmer> identity, std::shared_ptr<Clock> clock, QObject* parent)
    : QObject(parent)
    , home_(std::move(home))
    , opener_(std::move(opener))
    , identity_(std::move(identity))
    , clock_(std::move(clock))
{
}

bool SecurityGate::canReadProtectedLocation() const
{
    for (const auto& location : FullDiskAccessProbe::probedLocations(home_.toStdString())) {
        const int error = opener_->open(location.path, location.isDirectory);
        if (error == 0)
            return true;
        // A refusal such as EACCES ends the probe at once, even if a later location could be
        // opened; only ENOENT and ENOTDIR move on to the next one.
        if (error != ENOENT && error != ENOTDIR)
            return false;
    }
    // Reached when no location exists: that counts as no access.
    return false;
}

void SecurityGate::refresh()
{
    hasFullDiskAccess_ = canReadProtectedLocation();
    const IdentityCapability capability = identity_->checkPolicy();
    canUseBiometrics_ = capability.canEvaluate;
    biometryKind_ = capability.biometryKind;
    lastChecked_ = clock_->now();
    // Sent after every field is set, so a slot reading several of them sees one consistent
    // snapshot.
    emit changed();
}

QFuture<AuthorizationOutcome> SecurityGate::authorize(const QString& operation)
{
    if (!canUseBiometrics_)
        return QtFuture::makeReadyFuture(
            AuthorizationOutcome::proceedWithNote(AuthorizationOutcome::noConfirmationNote()));
    const QString reason = translated("Authorize ") + translated(operation);
    // Passing this as the context makes the continuation run on the gate's thread, whichever
    // thread the reply comes from.
    return identity_->evaluate(reason, QStringLiteral("Cancel")).then(this, [](const IdentityReply& reply) {
        return AuthorizationOutcome::fromReply(reply);
    });
}

QString SecurityGate::confirmationMethod() const
{
    // A reported biometry kind is named even when the policy cannot be evaluated; that flag only
    // decides between passcode and password.
    switch (biometryKind_) {
    case BiometryKind::touchID:
        return translated("Touch ID");
    case BiometryKind::faceID:
        return translated("Face ID");
    case BiometryKind::opticID:
        return translated("Optic ID");
    case BiometryKind::none:
        break;
    }
    return canUseBiometrics_ ? translated("your device passcode") : translated("your password");
}

bool SecurityGate::isBiometricsUsable() const
{
    // A passcode alone can satisfy the policy, so the flag by itself does not prove that
    // biometrics are present.
    return canUseBiometrics_ && biometryKind_ != BiometryKind::none;
}

QString SecurityGate::accessExplanation() const
{
    // The probe also tries the places macOS keeps its protected data in, all
    // in the home's Library folder; this system has none of them, so only
    // what it reads here is listed. A home that itself lies in some folder
    // named Library is still listed.
    const QString macOnly = home_ + QStringLiteral("/Library/");
    QStringList locations;
    for (const auto& location : FullDiskAccessProbe::probedLocations(home_.toStdString())) {
        const QString path = QString::fromStdString(location.path);
        // The prefix ends in a slash: for the home "/home/ann", "/home/ann/Library/x" is left out,
        // while "/home/ann" itself is listed.
        if (!path.startsWith(macOnly))
            locations.append(path);
    }
    return translated("This system has no Full Disk Access setting to open. Vexo Cleaner tells whether it may read "
                      "protected data by opening these locations in order; the first one that exists decides:\n\n"
                      "%@\n\n"
                      "Only your home folder usually exists here, so access counts as granted while your home "
                      "folder can be read.",
        locations.join(QLatin1Char('\n')));
}

} // namespace vexo
