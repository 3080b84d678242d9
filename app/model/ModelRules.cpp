/*
 * Answers the model's questions about access, notices and the Trash from the arguments alone,
 * keeping no state between calls.
 */
#include "app/model/ModelRules.h"

#include "app/model/Texts.h"

#include <limits>

namespace vexo::ModelRules {

QString fullDiskAccessNotice()
{
    return translated("macOS has not granted Full Disk Access, so some locations cannot be read in full. The app "
                      "measures what it can reach and says so in the report.");
}

std::optional<QString> accessNoticeAfterProbe(const std::optional<QString>& current, bool hasFullDiskAccess)
{
    // The banner is recognised by comparing texts; an absent notice never equals it and so stays
    // absent.
    const QString notice = fullDiskAccessNotice();
    if (hasFullDiskAccess)
        return current == notice ? std::nullopt : current;
    return current ? current : notice;
}

std::optional<qint64> trashBytes(const std::optional<SystemStatus>& status)
{
    if (!status || !status->trashSize)
        return std::nullopt;
    const std::uint64_t size = *status->trashSize;
    const auto largest = static_cast<std::uint64_t>(std::numeric_limits<qint64>::max());
    // Capped before the cast: 2^63 would otherwise come out negative.
    return static_cast<qint64>(size > largest ? largest : size);
}

bool canEmptyTrash(bool isRunning, bool hasFullDiskAccess, std::optional<qint64> trashBytes)
{
    // An unknown size still allows emptying; only a known 0 rules it out.
    return !isRunning && hasFullDiskAccess && (!trashBytes || *trashBytes != 0);
}

} // namespace vexo::ModelRules
