#include "app/model/TextTrimming.h"

namespace vexo {
namespace {

template <typename IsTrimmed> QString trimmed(const QString& text, IsTrimmed isTrimmed)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && isTrimmed(text[start]))
        ++start;
    while (end > start && isTrimmed(text[end - 1]))
        --end;
    return text.sliced(start, end - start);
}

} // namespace

QString spacesAndTabsTrimmed(const QString& text)
{
    return trimmed(text, [](QChar c) { return c == u' ' || c == u'\t'; });
}

QString unicodeSpacesTrimmed(const QString& text)
{
    return trimmed(text, [](QChar c) { return c == u'\t' || c.category() == QChar::Separator_Space; });
}

} // namespace vexo
