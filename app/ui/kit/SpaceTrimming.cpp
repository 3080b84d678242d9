#include "app/ui/kit/SpaceTrimming.h"

namespace vexo::ui {
namespace {

bool isTrimmed(QChar character)
{
    return character == u'\t' || character.category() == QChar::Separator_Space;
}

} // namespace

QString spacesTrimmed(const QString& text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && isTrimmed(text[start]))
        ++start;
    while (end > start && isTrimmed(text[end - 1]))
        --end;
    return text.sliced(start, end - start);
}

} // namespace vexo::ui
