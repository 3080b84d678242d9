#pragma once

#include <QString>

#include <optional>

namespace vexo {

// The icon name a desktop entry inside an application bundle gives: the
// first "*.desktop" file (by name) directly in the bundle folder, in
// Contents/Resources or in Contents whose [Desktop Entry] group has an Icon
// key. Links are not followed and files over 64 KiB are passed over.
std::optional<QString> desktopEntryIconName(const QString& bundlePath);

// The Icon value of the [Desktop Entry] group of a desktop entry text
// (trimmed; absent when missing or empty). Localised keys (Icon[de]) and
// other groups do not count.
std::optional<QString> iconNameOfDesktopEntry(const QString& text);

} // namespace vexo
