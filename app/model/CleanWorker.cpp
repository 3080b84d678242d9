#include "app/model/CleanWorker.h"

#include "app/model/Texts.h"
#include "app/model/TimePoints.h"
#include "core/engine/admin/PrivilegedExecution.h"
#include "core/format/ByteText.h"

#include <algorithm>

namespace vexo::CleanWorker {
namespace {

std::string displayName(const std::string& name)
{
    return translated(QString::fromStdString(name)).toStdString();
}

std::function<bool()> cancellationTest(const std::shared_ptr<CancellationFlag>& flag)
{
    return [flag] { return flag->isCancelled(); };
}

// Not looked up: an item's name and size as the scan measured it.
std::string scanLine(const std::string& name, std::int64_t byteCount)
{
    return "  · " + name + " — " + format::itemSizeText(byteCount);
}

std::string errorLine(const EngineRemovalOutcome& outcome)
{
    return outcome.url + " — " + *outcome.error;
}

EnginePlan planFor(
    const EngineScanResult& scan, const EngineGuard& guard, bool isDryRun, std::chrono::system_clock::time_point now)
{
    EnginePlan plan;
    plan.targetID = scan.targetID;
    plan.targetName = scan.targetName;
    plan.access = scan.access;
    plan.isDryRun = isDryRun;
    plan.generatedAt = now;
    plan.items.reserve(scan.items.size());
    for (const EngineScanItem& item : scan.items) {
        const auto reason = guard.decide(item.url, item.rootPath, EngineGuard::linkItemsFor(scan.targetID)).reason();
        plan.items.push_back(EnginePlanItem { item.url, item.rootPath, item.byteCount, item.fileCount,
            reason ? EnginePlanDecision::skip(*reason) : EnginePlanDecision::remove() });
    }
    return plan;
}

} // namespace

std::vector<TargetOutcome> run(const CleanWorkerInput& input, const CleanProgressHop& hop)
{
    const ProgressSink& sink = input.sink;
    const auto isCancelled = cancellationTest(input.flag);
    const double targetCount = std::max<double>(1.0, static_cast<double>(input.targets.size()));
    std::vector<TargetOutcome> outcomes;
    std::vector<DeferredTarget> deferred;
    double finishedUserTargets = 0;
    const XdgHomes xdg = runFolders(input.home, input.xdg, sink);
    // Each target leaves the others' folders to them; their roots are
    // expanded once for the run, not once per target.
    const EngineScanner::SeparatelyCleanedRoots others(input.home, input.fileSystemRoot, xdg);

    for (const EngineTarget& target : input.targets) {
        if (input.flag->isCancelled())
            break;
        const std::string name = displayName(target.name);
        sink(LogLineKind::notice, name + " — " + displayName(target.detail));
        // The hop waits for the window to show the location: a Stop the window
        // met before it took the start belongs to the location before, and this
        // one is not begun. Once shown, the location is the one in progress: a
        // Stop lets its scan and removal end at their next check, and it keeps
        // its outcome and summary line.
        const bool isShown = hop(finishedUserTargets / targetCount, QString::fromStdString(name), 0);
        if (!isShown && input.flag->isCancelled())
            break;

        int scanLines = 0;
        const auto onScanned = [&](const std::string& itemName, std::int64_t byteCount) {
            if (!input.verbose && scanLines > quietScanLines - 1)
                return;
            ++scanLines;
            sink(LogLineKind::output, scanLine(itemName, byteCount));
        };
        EngineScanResult scan = EngineScanner::scan(target, input.guard, input.home, others.forTarget(target),
            input.canReadAppData, toTimePoint(input.clock->now()), isCancelled, onScanned, input.measure,
            input.fileSystemRoot, xdg, input.terraform);

        for (std::size_t i = 0; i < std::min(loggedSkips, scan.skips.size()); ++i) {
            const EngineScanSkip& skip = scan.skips[i];
            sink(LogLineKind::warning,
                translated("left alone: %@ — %@", skip.path, translated(QString::fromStdString(skip.reason)))
                    .toStdString());
        }

        EnginePlan plan = planFor(scan, input.guard, input.isDryRun, toTimePoint(input.clock->now()));
        sink(LogLineKind::output,
            translated("  %lld item(s), %@", static_cast<qint64>(plan.removable().size()),
                format::amountText(plan.estimatedBytes()))
                .toStdString());

        if (target.access == EngineTarget::Access::administrator) {
            // Removed together after the loop, behind one password prompt.
            if (input.isDryRun)
                outcomes.push_back(TargetOutcome { target, std::move(scan), std::move(plan), std::nullopt });
            else
                deferred.push_back(DeferredTarget { target, std::move(scan), std::move(plan) });
            continue;
        }

        std::int64_t targetBytes = 0;
        if (input.isDryRun) {
            targetBytes = plan.estimatedBytes();
            outcomes.push_back(TargetOutcome { target, std::move(scan), std::move(plan), std::nullopt });
        } else {
            const auto onRemoved = [&](const EngineRemovalOutcome& outcome, std::int64_t number, std::int64_t total) {
                if (outcome.error) {
                    sink(LogLineKind::error, errorLine(outcome));
                } else if (number == total || input.verbose) {
                    sink(LogLineKind::output,
                        translated("  removed %lld/%lld — %@", number, total, format::amountText(outcome.byteCount))
                            .toStdString());
                }
            };
            EngineCleanReport report = EngineCleaner::execute(
                plan, input.guard, EngineCleaner::Disposal::permanent, isCancelled, onRemoved, {}, xdg.dataHome);
            targetBytes = report.freedBytes();
            outcomes.push_back(TargetOutcome { target, std::move(scan), std::move(plan), std::move(report) });
        }
        hop(std::clamp((finishedUserTargets + 1) / targetCount, 0.0, 1.0), std::nullopt, targetBytes);
        finishedUserTargets += 1;
    }

    if (!deferred.empty()) {
        std::vector<TargetOutcome> system
            = runSystemTargets(deferred, input.guard, input.flag, input.verbose, sink, *input.privilegedRunners);
        std::move(system.begin(), system.end(), std::back_inserter(outcomes));
    }
    return outcomes;
}

std::vector<TargetOutcome> runSystemTargets(const std::vector<DeferredTarget>& deferred, const EngineGuard& guard,
    const std::shared_ptr<CancellationFlag>& flag, bool verbose, const ProgressSink& sink,
    const PrivilegedRunners& runners)
{
    sink(LogLineKind::notice,
        translated("System locations need administrator rights — macOS asks for them once, for %lld location(s).",
            static_cast<qint64>(deferred.size()))
            .toStdString());

    std::vector<EnginePlan> plans;
    plans.reserve(deferred.size());
    for (const DeferredTarget& entry : deferred)
        plans.push_back(entry.plan);
    const auto onRemoved
        = [&](const EnginePlan& plan, const EngineRemovalOutcome& outcome, std::int64_t number, std::int64_t total) {
              if (outcome.error) {
                  sink(LogLineKind::error, errorLine(outcome));
              } else if (number == total || verbose) {
                  sink(LogLineKind::output,
                      translated("  %@: removed %lld/%lld — %@", displayName(plan.targetName), number, total,
                          format::amountText(outcome.byteCount))
                          .toStdString());
              }
          };
    std::vector<EngineCleanReport> reports = EngineCleaner::executePrivileged(
        plans, guard, runners.makeRunner(administratorTimeout), cancellationTest(flag), onRemoved);

    std::vector<TargetOutcome> outcomes;
    outcomes.reserve(deferred.size());
    for (std::size_t k = 0; k < deferred.size(); ++k) {
        std::optional<EngineCleanReport> report;
        if (k < reports.size())
            report = std::move(reports[k]);
        outcomes.push_back(TargetOutcome { deferred[k].target, deferred[k].scan, deferred[k].plan, std::move(report) });
    }
    return outcomes;
}

} // namespace vexo::CleanWorker
