#include "app/ui/clean/CleanRowTexts.h"

#include "app/model/Texts.h"
#include "app/ui/clean/CleanRules.h"

#include <QStringList>

namespace vexo::ui {

QString itemStateText(CleanItemState state)
{
    for (const StateFilterEntry& entry : stateFilterEntries()) {
        if (entry.state == state)
            return entry.text;
    }
    return QString::fromUtf8(rawText(state));
}

QString itemRowText(const CleanItem& item)
{
    QStringList parts { QString::fromStdString(item.label) };
    if (const std::optional<std::string> count = item.countDescription())
        parts.append(QString::fromStdString(*count));
    if (item.date)
        parts.append(QString::fromStdString(*item.date));
    parts.append(itemSizeText(item));
    parts.append(itemStateText(item.state));
    if (item.note)
        parts.append(translated(QString::fromStdString(*item.note)));
    if (item.path)
        parts.append(QString::fromStdString(*item.path));
    return parts.join(QStringLiteral(", "));
}

QString noteRowText(const CleanNote& note)
{
    const QString text = translated(QString::fromStdString(note.text));
    if (note.kind == CleanNote::Kind::warning)
        return translated("Warning") + QStringLiteral(", ") + text;
    return text;
}

} // namespace vexo::ui
