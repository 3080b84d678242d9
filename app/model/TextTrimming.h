#pragma once

#include <QString>

namespace vexo {

// White space at both ends of typed or stored texts. Line breaks always stay:
// a text that ends in one is not the same entry.

// Spaces and tabs only (what the model itself trims from a protected path).
QString spacesAndTabsTrimmed(const QString& text);

// Tabs and every Unicode space character (no-break, thin, ideographic and
// the like).
QString unicodeSpacesTrimmed(const QString& text);

} // namespace vexo
