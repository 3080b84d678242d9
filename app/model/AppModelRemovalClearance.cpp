#include "app/model/AppModel.h"

#include "app/model/Texts.h"

namespace vexo {

QFuture<RemovalClearance> AppModel::prepareRemoval(const InstalledApp& app)
{
    removalPermit_ = 0;
    permittedApp_.reset();
    const auto refuse = [this](const QString& refusal) {
        append(LogLine::Kind::warning, refusal);
        return RemovalClearance { refusal, 0 };
    };
    const auto runningRefusal = [] { return translated("An operation is already running; wait for it to finish."); };
    if (isRunning_)
        return QtFuture::makeReadyFuture(refuse(runningRefusal()));
    if (const GuardResult guard = currentGuard(); !guard.hasGuard())
        return QtFuture::makeReadyFuture(refuse(guard.refusal));

    const QString operation = QStringLiteral("remove ") + QString::fromStdString(app.name);
    return confirmDestructive(operation).then(
        this, [this, app, refuse, runningRefusal](const AuthorizationOutcome& outcome) {
            // The confirmation has logged its own note.
            if (!outcome.allowsProceeding())
                return RemovalClearance { outcome.message(), 0 };
            // A run may have begun while the user was asked.
            if (isRunning_)
                return refuse(runningRefusal());
            removalPermit_ = ++permitCounter_;
            permittedApp_ = app;
            return RemovalClearance { std::nullopt, removalPermit_ };
        });
}

bool AppModel::takeRemovalPermit(quint64 permit)
{
    const bool serves = permit != 0 && permit == removalPermit_ && permittedApp_ && permittedApp_ == uninstallApp_;
    removalPermit_ = 0;
    permittedApp_.reset();
    return serves;
}

} // namespace vexo
