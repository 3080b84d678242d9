#include "app/ui/kit/ByteTexts.h"

#include "core/format/ByteText.h"

namespace vexo::ui {

QString missingValueText() { return QStringLiteral("—"); }

QString standardByteText(std::int64_t bytes) { return QString::fromStdString(format::byteText(bytes)); }

QString standardByteText(std::optional<std::int64_t> bytes)
{
    return bytes ? standardByteText(*bytes) : missingValueText();
}

QString fileByteText(std::optional<std::int64_t> bytes)
{
    if (!bytes || *bytes < 1)
        return missingValueText();
    return QString::fromStdString(format::fileByteText(*bytes));
}

QString itemSizeText(std::int64_t bytes) { return QString::fromStdString(format::itemSizeText(bytes)); }

} // namespace vexo::ui
