#include "app/model/UninstallRules.h"

#include "app/model/Texts.h"
#include "core/format/ByteText.h"
#include "core/format/Uuid.h"

#include <algorithm>

namespace vexo::UninstallRules {
namespace {

QString fullBytes(std::int64_t bytes)
{
    return QString::fromStdString(format::amountText(bytes));
}

QString itemBytes(std::int64_t bytes)
{
    return QString::fromStdString(format::itemSizeText(bytes));
}

std::int64_t bytesOf(const std::vector<EngineRemovalOutcome>& outcomes)
{
    std::int64_t total = 0;
    for (const EngineRemovalOutcome& outcome : outcomes)
        total += outcome.byteCount;
    return total;
}

} // namespace

std::set<std::string> preselected(const std::vector<LeftoverCandidate>& candidates)
{
    std::set<std::string> ids;
    for (const LeftoverCandidate& candidate : candidates) {
        if (candidate.confidence == LeftoverConfidence::certain && candidate.decision.isAllowed())
            ids.insert(candidate.id());
    }
    return ids;
}

std::set<std::string> allowed(const std::vector<LeftoverCandidate>& candidates)
{
    std::set<std::string> ids;
    for (const LeftoverCandidate& candidate : candidates) {
        if (candidate.decision.isAllowed())
            ids.insert(candidate.id());
    }
    return ids;
}

QString inspectingLine(const InstalledApp& app)
{
    return translated("Inspecting %@ — %@", QString::fromStdString(app.name), itemBytes(app.byteCount));
}

QStringList runArguments(const InstalledApp& app, qsizetype removableCount)
{
    return { QStringLiteral("uninstall"), QStringLiteral("--app"), QString::fromStdString(app.url),
        QStringLiteral("--items"), QString::number(removableCount) };
}

QString commandLine(const QString& name, const EnginePlan& plan)
{
    return translated("Remove %@ — %lld item(s), %@", name, static_cast<qint64>(plan.removable().size()),
        fullBytes(plan.estimatedBytes()));
}

std::optional<ProgressLine> progressLine(
    const EngineRemovalOutcome& outcome, std::int64_t number, std::int64_t total, bool verbose)
{
    if (outcome.error)
        return ProgressLine { LogLineKind::error, failureLine(outcome) };
    // Said every time: it is gone for good, not in the Trash.
    if (outcome.wasUninstalled) {
        return ProgressLine { LogLineKind::output,
            translated("  uninstalled with Flatpak %lld/%lld — %@", number, total, itemBytes(outcome.byteCount)) };
    }
    if (number != total && !verbose)
        return std::nullopt;
    return ProgressLine { LogLineKind::output,
        translated("  moved to the Trash %lld/%lld — %@", number, total, itemBytes(outcome.byteCount)) };
}

QString failureLine(const EngineRemovalOutcome& outcome)
{
    // Engine error texts are their own keys.
    return QString::fromStdString(outcome.url) + QStringLiteral(" — ")
        + translated(QString::fromStdString(outcome.error.value_or(std::string())));
}

ProgressLine summaryLine(const QString& name, const EngineCleanReport& report)
{
    const auto failed = static_cast<qint64>(report.failed().size());
    const std::vector<EngineRemovalOutcome> uninstalled = report.uninstalled();
    QString text;
    if (uninstalled.empty()) {
        text = translated("%@: %lld moved to the Trash (%@ once the Trash is emptied)", name,
            static_cast<qint64>(report.removed().size()), fullBytes(report.freedBytes()));
    } else {
        const std::int64_t uninstalledBytes = bytesOf(uninstalled);
        const auto moved = static_cast<qint64>(report.removed().size() - uninstalled.size());
        text = translated("%@: uninstalled with Flatpak (%@ freed)", name, fullBytes(uninstalledBytes));
        if (moved > 0) {
            text += translated(", %lld moved to the Trash (%@ once the Trash is emptied)", moved,
                fullBytes(report.freedBytes() - uninstalledBytes));
        }
    }
    if (failed > 0)
        text += translated(", %lld failed", failed);
    return { failed > 0 ? LogLineKind::warning : LogLineKind::success, text };
}

std::optional<QString> failureNotice(const EngineCleanReport& report)
{
    const auto failed = static_cast<qint64>(report.failed().size());
    if (failed == 0)
        return std::nullopt;
    return translated("%lld item(s) could not be removed. Each one is listed with its reason.", failed);
}

bool bundleWasMoved(const EngineCleanReport& report, const InstalledApp& app)
{
    return std::any_of(report.outcomes.begin(), report.outcomes.end(),
        [&app](const EngineRemovalOutcome& outcome) { return outcome.url == app.url && !outcome.error; });
}

ActivityStore::Entry historyEntry(
    const QString& name, const EngineCleanReport& report, std::chrono::system_clock::time_point endedAt)
{
    ActivityStore::Entry entry;
    entry.id = Uuid::random();
    entry.title = translated("Removed %@", name).toStdString();
    entry.arguments = { "uninstall", name.toStdString() };
    entry.startedAt = report.startedAt;
    entry.endedAt = endedAt;
    entry.wasDryRun = false;
    entry.wasCancelled = report.wasCancelled;
    entry.byteCount = report.freedBytes();
    entry.itemCount = static_cast<std::int64_t>(report.removed().size());
    entry.failures = static_cast<std::int64_t>(report.failed().size());
    for (const EngineRemovalOutcome& outcome : report.outcomes) {
        ActivityStore::RemovedPath path;
        path.id = Uuid::random();
        path.timestamp = endedAt;
        path.path = outcome.url;
        path.byteCount = outcome.error ? 0 : outcome.byteCount;
        path.failed = outcome.error.has_value();
        entry.paths.push_back(std::move(path));
    }
    entry.omittedPathCount = 0;
    return entry;
}

} // namespace vexo::UninstallRules
