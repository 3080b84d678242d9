#include "app/model/AppModel.h"

namespace vexo {

QFuture<bool> AppModel::authorizeDestructive(const QString& operation)
{
    if (!requireBiometrics_)
        return QtFuture::makeReadyFuture(true);
    return security_->authorize(operation).then(this, [this](const AuthorizationOutcome& outcome) {
        if (const auto message = outcome.message())
            append(LogLine::Kind::notice, *message);
        return outcome.allowsProceeding();
    });
}

} // namespace vexo
