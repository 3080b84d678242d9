#pragma once

#include <QFuture>
#include <QString>

#include <optional>

namespace vexo {

// The kind of biometric sensor the device reported.
enum class BiometryKind { none, touchID, faceID, opticID };

// What a fresh confirmation context reports about the device-owner policy
// (biometrics or the device passcode).
struct IdentityCapability {
    bool canEvaluate = false;
    // Read after the policy check.
    BiometryKind biometryKind = BiometryKind::none;

    bool operator==(const IdentityCapability&) const = default;
};

// The error codes of the confirmation service, as the system reports them.
namespace IdentityErrorCode {
inline constexpr int authenticationFailed = -1;
inline constexpr int userCancel = -2;
inline constexpr int userFallback = -3;
inline constexpr int systemCancel = -4;
inline constexpr int passcodeNotSet = -5;
inline constexpr int biometryNotAvailable = -6;
inline constexpr int biometryNotEnrolled = -7;
inline constexpr int biometryLockout = -8;
inline constexpr int appCancel = -9;
} // namespace IdentityErrorCode

struct IdentityError {
    // The confirmation service's own code; absent for an error of any other origin.
    std::optional<int> code;
    // The error's localized description.
    QString description;

    bool operator==(const IdentityError&) const = default;
};

// The reply to one evaluation: success, a plain "no" (no error), or an error.
struct IdentityReply {
    bool isSuccess = false;
    std::optional<IdentityError> error;

    bool operator==(const IdentityReply&) const = default;
};

// Asks the device owner to confirm their identity. Each call works on a fresh
// context, as the gate replaces its context at every refresh and every
// authorization. Called on the GUI thread; the reply may arrive later.
class IdentityConfirmer {
public:
    virtual ~IdentityConfirmer() = default;
    virtual IdentityCapability checkPolicy() = 0;
    // Shows the system prompt with the reason and the cancel-button title.
    virtual QFuture<IdentityReply> evaluate(const QString& reason, const QString& cancelTitle) = 0;
};

// A system without identity confirmation: nothing can be evaluated, like a
// machine without biometrics or a passcode. The gate never evaluates then;
// should anyone ask, the answer is that no passcode is set.
class UnavailableIdentityConfirmer final : public IdentityConfirmer {
public:
    IdentityCapability checkPolicy() override { return {}; }
    QFuture<IdentityReply> evaluate(const QString&, const QString&) override
    {
        return QtFuture::makeReadyFuture(reply());
    }

    // The answer to every evaluation: no passcode is set.
    static IdentityReply reply()
    {
        return { false,
            IdentityError { IdentityErrorCode::passcodeNotSet,
                QStringLiteral("No identity confirmation is available on this system.") } };
    }
};

} // namespace vexo
