#include "app/model/AppModel.h"

#include "app/model/CleanConfirmation.h"
#include "app/model/CleanRunPolicy.h"

#include <algorithm>

namespace vexo {

std::optional<QString> AppModel::requestClean()
{
    if (isRunning_)
        return std::nullopt;
    if (selectedTargets().empty()) {
        setCleanError(CleanRunPolicy::nothingToRunText(CleanRunKind::clean));
        return cleanError_;
    }
    setConfirmingClean(true);
    return std::nullopt;
}

void AppModel::setConfirmingClean(bool confirming)
{
    publish(isConfirmingClean_, confirming, &AppModel::isConfirmingCleanChanged);
}

QString AppModel::cleanConfirmationText() const
{
    return vexo::cleanConfirmationText(selectedTargets(), cleanReport_, lastCleanWasDryRun_);
}

QFuture<void> AppModel::startClean(CleanRunKind kind)
{
    CleanRunDecision decision = CleanRunPolicy::decide(kind, selectedTargets());
    if (decision.kind == CleanRunDecision::Kind::nothingToRun) {
        setCleanError(CleanRunPolicy::nothingToRunText(kind));
        return QtFuture::makeReadyFuture();
    }
    return performClean(kind, std::move(decision.targets));
}

QFuture<void> AppModel::emptyTrash()
{
    if (isRunning_ || !hasFullDiskAccess())
        return QtFuture::makeReadyFuture();
    return startClean(CleanRunKind::emptyTrash);
}

void AppModel::updateCleanProgress(double fraction, const std::optional<QString>& stage, qint64 addingBytes)
{
    setCleanProgress(std::clamp(fraction, 0.0, 1.0));
    if (stage)
        setCleanStageName(stage);
    setCleanRunningBytes(cleanRunningBytes_ + addingBytes);
}

void AppModel::setCleanError(std::optional<QString> error)
{
    publish(cleanError_, std::move(error), &AppModel::cleanErrorChanged);
}

void AppModel::setCleanReport(std::optional<CleanReport> report)
{
    // Replaced whole after every run, even by an equal one.
    cleanReport_ = std::move(report);
    emit cleanReportChanged();
}

void AppModel::setLastCleanWasDryRun(bool dryRun)
{
    publish(lastCleanWasDryRun_, dryRun, &AppModel::lastCleanWasDryRunChanged);
}

void AppModel::setCleanProgress(double progress)
{
    publish(cleanProgress_, progress, &AppModel::cleanProgressChanged);
}

void AppModel::setCleanStageName(std::optional<QString> stage)
{
    publish(cleanStageName_, std::move(stage), &AppModel::cleanStageNameChanged);
}

void AppModel::setCleanRunningBytes(qint64 bytes)
{
    publish(cleanRunningBytes_, bytes, &AppModel::cleanRunningBytesChanged);
}

void AppModel::setLastFoundBytes(std::optional<qint64> bytes)
{
    publish(lastFoundBytes_, bytes, &AppModel::lastFoundBytesChanged);
}

void AppModel::setLastFreedBytes(std::optional<qint64> bytes)
{
    publish(lastFreedBytes_, bytes, &AppModel::lastFreedBytesChanged);
}

void AppModel::setSpaceNotYetReturnedReason(std::optional<QString> reason)
{
    publish(spaceNotYetReturnedReason_, std::move(reason), &AppModel::spaceNotYetReturnedReasonChanged);
}

} // namespace vexo
