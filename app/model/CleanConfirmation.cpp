#include "app/model/CleanConfirmation.h"

#include "app/model/Texts.h"
#include "core/format/ByteText.h"

#include <QStringList>

#include <algorithm>

namespace vexo {
namespace {

// The first paragraph names at most this many locations.
constexpr std::size_t namedLocations = 4;

QString displayName(const EngineTarget& target)
{
    return translated(QString::fromStdString(target.name));
}

} // namespace

QString cleanConfirmationText(
    const std::vector<EngineTarget>& selected, const std::optional<CleanReport>& report, bool lastCleanWasDryRun)
{
    const QString separator = translated(", ");
    const auto count = static_cast<qint64>(selected.size());
    QStringList paragraphs;

    QStringList named;
    for (std::size_t i = 0; i < std::min(namedLocations, selected.size()); ++i)
        named.append(displayName(selected[i]));
    const QString more = selected.size() > namedLocations
        ? translated(" and %lld more", count - static_cast<qint64>(namedLocations))
        : QString();
    paragraphs.append(
        translated("This removes files from %lld location(s): %@%@.", count, named.join(separator), more));

    if (report && lastCleanWasDryRun && report->reclaimableBytes() >= 1)
        paragraphs.append(
            translated("The last preview found about %@.", format::amountText(report->reclaimableBytes())));

    const auto has = [&selected](auto test) { return std::any_of(selected.begin(), selected.end(), test); };
    if (has([](const EngineTarget& target) { return target.id == "trash"; }))
        paragraphs.append(translated("Everything in the Trash will be deleted for good."));

    QStringList unsafe;
    for (const EngineTarget& target : selected) {
        if (!target.isSafeByDefault)
            unsafe.append(displayName(target));
    }
    if (!unsafe.isEmpty())
        paragraphs.append(translated("Check first: %@ may contain files you want to keep.", unsafe.join(separator)));

    if (has([](const EngineTarget& target) { return target.access == EngineTarget::Access::administrator; }))
        paragraphs.append(translated("System locations need your Mac's login password. macOS will ask for it once."));

    paragraphs.append(translated("Removed files do not go to the Trash and cannot be brought back."));
    return paragraphs.join(QStringLiteral("\n\n"));
}

} // namespace vexo
