#include "app/ui/storage/StorageRowTexts.h"

#include "app/model/Texts.h"
#include "app/ui/kit/text/ByteTexts.h"
#include "app/ui/storage/StorageRules.h"

#include <QStringList>

namespace vexo::ui::storage {

QString entryRowText(const AnalyzeEntry& entry)
{
    QStringList parts { entryTitle(entry), isFolder(entry) ? translated("folder") : translated("file") };
    for (const EntryBadge& badge : entryBadges(entry))
        parts.append(translated(badge.text));
    if (const std::optional<QString> lastUsed = lastUsedText(entry))
        parts.append(*lastUsed);
    parts.append(fileByteText(entry.size));
    if (const std::optional<QString> path = entryPathLine(entry))
        parts.append(*path);
    return parts.join(QStringLiteral(", "));
}

QString largeFileRowText(const AnalyzeFile& file)
{
    QStringList parts { largeFileTitle(file) };
    if (file.path)
        parts.append(QString::fromStdString(*file.path));
    parts.append(fileByteText(file.size));
    return parts.join(QStringLiteral(", "));
}

} // namespace vexo::ui::storage
