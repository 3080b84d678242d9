#pragma once

#include "app/platform/IdentityConfirmer.h"

#include <QString>

#include <optional>

namespace vexo {

// The result of one authorization, and the rules that make it from the
// confirmation service's reply.
struct AuthorizationOutcome {
    enum class Kind {
        // No usable confirmation: the operation goes on; the note says why.
        proceedWithNote,
        // The evaluation ended with an unexpected error (its description).
        failed,
        authorized,
        // The user, the system or the application cancelled.
        cancelled,
        // The evaluation answered no.
        notAuthorized,
    };

    Kind kind = Kind::notAuthorized;
    // The note of proceedWithNote, the error description of failed.
    QString payload;

    static AuthorizationOutcome proceedWithNote(QString note) { return { Kind::proceedWithNote, std::move(note) }; }
    static AuthorizationOutcome failed(QString description) { return { Kind::failed, std::move(description) }; }
    static AuthorizationOutcome authorized() { return { Kind::authorized, {} }; }
    static AuthorizationOutcome cancelled() { return { Kind::cancelled, {} }; }
    static AuthorizationOutcome notAuthorized() { return { Kind::notAuthorized, {} }; }

    // What the log says about it; absent for authorized.
    std::optional<QString> message() const;
    // True for proceedWithNote and authorized.
    bool allowsProceeding() const;

    // The outcome of an evaluation's reply. A biometric lockout counts as
    // "not authorized": repeated failed attempts must not get past a
    // confirmation the user asked for. Services that cannot confirm at all
    // (no passcode, no biometry) let the operation go on with a note.
    static AuthorizationOutcome fromReply(const IdentityReply& reply);

    // The note when the device offers no confirmation at all.
    static QString noConfirmationNote();
    // The note when the service answered that it cannot confirm right now.
    static QString unusableConfirmationNote();

    bool operator==(const AuthorizationOutcome&) const = default;
};

} // namespace vexo
