#include "app/ui/apps/ApplicationRowTexts.h"

#include "app/ui/apps/InstalledAppRow.h"
#include "app/ui/apps/RemovalChoiceRules.h"
#include "app/ui/kit/text/ByteTexts.h"

#include <QStringList>

namespace vexo::ui::apps {

QString appRowText(const InstalledAppRow& row)
{
    QStringList parts { row.nameText(), row.sizeText() };
    if (const std::optional<QString> version = row.versionText())
        parts.append(*version);
    for (const QString& badge : row.badgeTexts())
        parts.append(badge);
    return parts.join(QStringLiteral(", "));
}

QString leftoverRowDescription(const LeftoverCandidate& candidate)
{
    QStringList parts { leftoverDetailText(candidate), itemSizeText(candidate.byteCount) };
    if (const std::optional<QString> reason = leftAloneText(candidate.decision))
        parts.append(*reason);
    return parts.join(QStringLiteral(", "));
}

} // namespace vexo::ui::apps
