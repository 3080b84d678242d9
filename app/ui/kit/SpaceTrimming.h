#pragma once

#include <QString>

namespace vexo::ui {

// The text without tabs and Unicode space characters (no-break, ideographic,
// thin and the like) at either end. Line breaks stay: a text that ends in one
// is not the same entry.
QString spacesTrimmed(const QString& text);

} // namespace vexo::ui
