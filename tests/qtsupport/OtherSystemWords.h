#pragma once

#include <QString>

namespace vexo::test {

// The first word in the text that names another system's computer, file
// manager or settings ("Mac", "macOS", "Finder", "Touch ID", "System
// Settings", "Time Machine"), as whole words ("Machine" alone is fine); an
// empty text when there is none. Names of tools (Xcode, Safari, iPhone) are
// not among them.
QString otherSystemWord(const QString& text);

} // namespace vexo::test
