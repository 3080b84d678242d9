#include "app/model/AuthorizationOutcome.h"

#include "app/model/Texts.h"

namespace vexo {

std::optional<QString> AuthorizationOutcome::message() const
{
    switch (kind) {
    case Kind::proceedWithNote:
        return payload;
    case Kind::failed:
        return translated("Touch ID could not complete: ") + payload;
    case Kind::authorized:
        return std::nullopt;
    case Kind::cancelled:
        // Fixed, not translated: the same words in every log.
        return QStringLiteral("Cancelled — nothing was changed.");
    case Kind::notAuthorized:
        return QStringLiteral("Not authorized — nothing was changed.");
    }
    return std::nullopt;
}

bool AuthorizationOutcome::allowsProceeding() const
{
    return kind == Kind::proceedWithNote || kind == Kind::authorized;
}

AuthorizationOutcome AuthorizationOutcome::fromReply(const IdentityReply& reply)
{
    if (!reply.error)
        return reply.isSuccess ? authorized() : notAuthorized();
    const IdentityError& error = *reply.error;
    if (!error.code)
        return failed(error.description);
    switch (*error.code) {
    case IdentityErrorCode::biometryLockout:
        return notAuthorized();
    case IdentityErrorCode::biometryNotEnrolled:
    case IdentityErrorCode::biometryNotAvailable:
    case IdentityErrorCode::passcodeNotSet:
        return proceedWithNote(unusableConfirmationNote());
    case IdentityErrorCode::appCancel:
    case IdentityErrorCode::systemCancel:
    case IdentityErrorCode::userFallback:
    case IdentityErrorCode::userCancel:
        return cancelled();
    default:
        return failed(error.description);
    }
}

QString AuthorizationOutcome::noConfirmationNote()
{
    return translated(
        "This Mac has no Touch ID or passcode available, so macOS's own system prompt is the only confirmation.");
}

QString AuthorizationOutcome::unusableConfirmationNote()
{
    return translated(
        "Touch ID is not usable right now. macOS will ask for confirmation with its own system prompt instead.");
}

} // namespace vexo
