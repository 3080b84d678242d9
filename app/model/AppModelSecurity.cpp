#include "app/model/AppModel.h"

namespace vexo {

QFuture<bool> AppModel::authorizeDestructive(const QString& operation)
{
    return confirmDestructive(operation).then(
        [](const AuthorizationOutcome& outcome) { return outcome.allowsProceeding(); });
}

QFuture<AuthorizationOutcome> AppModel::confirmDestructive(const QString& operation)
{
    if (!requireBiometrics_)
        return QtFuture::makeReadyFuture(AuthorizationOutcome::authorized());
    return security_->authorize(operation).then(this, [this](const AuthorizationOutcome& outcome) {
        if (const auto message = outcome.message())
            append(LogLine::Kind::notice, *message);
        return outcome;
    });
}

} // namespace vexo
