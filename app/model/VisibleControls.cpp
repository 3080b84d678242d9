#include "app/model/VisibleControls.h"

#include <algorithm>

namespace vexo {
namespace {

bool isControl(QChar character)
{
    const char16_t code = character.unicode();
    return code < 0x20 || (code >= 0x7F && code <= 0x9F) || code == 0x2028 || code == 0x2029;
}

void appendEscaped(QString& text, QChar character)
{
    static constexpr char hex[] = "0123456789abcdef";
    const char16_t code = character.unicode();
    switch (code) {
    case u'\n':
        text += QStringLiteral("\\n");
        return;
    case u'\r':
        text += QStringLiteral("\\r");
        return;
    case u'\t':
        text += QStringLiteral("\\t");
        return;
    case 0x2028:
        text += QStringLiteral("\\u2028");
        return;
    case 0x2029:
        text += QStringLiteral("\\u2029");
        return;
    default:
        text += QStringLiteral("\\x");
        text += QLatin1Char(hex[(code >> 4) & 0xF]);
        text += QLatin1Char(hex[code & 0xF]);
        return;
    }
}

} // namespace

QString withVisibleControls(QString text)
{
    // Nearly every line has none: then the text is handed back untouched.
    const auto first = std::find_if(text.cbegin(), text.cend(), isControl);
    if (first == text.cend())
        return text;
    QString visible;
    visible.reserve(text.size() + 8);
    visible.append(text.cbegin(), first - text.cbegin());
    for (auto it = first; it != text.cend(); ++it) {
        if (isControl(*it))
            appendEscaped(visible, *it);
        else
            visible += *it;
    }
    return visible;
}

} // namespace vexo
