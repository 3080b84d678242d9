#pragma once

#include "app/model/LogLine.h"
#include "app/model/RunContext.h"
#include "core/history/ActivityStore.h"
#include "core/report/CleanReport.h"
#include "core/report/TargetOutcome.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace vexo {

// What the end of a clean run keeps of it once its report is published.
struct CleanRunEnd {
    std::vector<TargetOutcome> outcomes;
    QString historyTitle;
    QStringList arguments;
    RunContext run;
    bool dryRun = true;
    bool wasCancelled = false;
    // The report's figures.
    std::int64_t reclaimableBytes = 0;
    std::int64_t itemCount = 0;
    // What a live run freed (the report's tracked cleanup); 0 for a preview.
    std::int64_t freedBytes = 0;
};

} // namespace vexo

// The decisions of a clean run's end, as pure functions of its outcomes.
namespace vexo::CleanFinish {

// Freed space above this many bytes that does not show as free may be held
// by backup snapshots (200 MiB).
inline constexpr std::int64_t snapshotCheckThreshold = 209715200;

// The access notice after a run: unreadable parts of a scan say so; otherwise
// the notice of missing access, or none with access.
std::optional<QString> accessNotice(const std::vector<TargetOutcome>& outcomes, bool hasFullDiskAccess);

// A live run asks for snapshots only when both free-space readings are known,
// more than the threshold was freed, and the volume gained less than half of it.
bool needsSnapshotCheck(
    std::int64_t freedBytes, std::optional<std::int64_t> freeSpaceBefore, std::optional<std::int64_t> freeSpaceAfter);
// Why freed space does not show yet, by the snapshot answer.
QString spaceNotYetReturnedReason(bool hasLocalSnapshots);

// The per-target lines of a live run and the summary line, in log order.
// A live run says what it freed, a preview what it found (`reclaimableBytes`).
std::vector<std::pair<LogLine::Kind, QString>> closingLines(
    const std::vector<TargetOutcome>& outcomes, bool dryRun, std::int64_t reclaimableBytes, std::int64_t freedBytes);

// Items whose removal failed, over every removal report.
std::int64_t failureCount(const std::vector<TargetOutcome>& outcomes);

// The paths of every removal report in order: a removed item with its bytes,
// a failed one with 0 bytes and failed set; all stamped `now`.
std::vector<ActivityStore::RemovedPath> removalPaths(
    const std::vector<TargetOutcome>& outcomes, std::chrono::system_clock::time_point now);

// The clean flow's error text after a run. A cancelled administrator step the
// user did not stop means the password prompt was dismissed; otherwise
// failures of a run that was not stopped say that items were left.
// `isFlagSet` is read only when an administrator report was cancelled.
std::optional<QString> cleanError(
    const std::vector<TargetOutcome>& outcomes, const std::function<bool()>& isFlagSet, bool wasCancelled);

} // namespace vexo::CleanFinish
