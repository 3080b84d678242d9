#pragma once

#include <array>
#include <string_view>

namespace vexo {

// Private folders of the system's own media, contacts, calendar, mail and
// messaging apps. Looking into them makes the system ask the user for
// permission, so the engine never does. Lower case.
inline constexpr std::array<std::string_view, 18> privacyProtectedPrefixes {
    "com.apple.music",
    "com.apple.itunes",
    "com.apple.amp",
    "com.apple.tv",
    "com.apple.podcasts",
    "com.apple.photos",
    "com.apple.photoanalysisd",
    "com.apple.photolibraryd",
    "com.apple.mediaanalysisd",
    "com.apple.addressbook",
    "com.apple.contacts",
    "com.apple.calendar",
    "com.apple.ical",
    "com.apple.remind",
    "com.apple.home",
    "com.apple.mail",
    "com.apple.messages",
    "com.apple.imessage",
};

// True when the name, lower-cased, holds one of the identifiers anywhere (a
// group container whose name ends in one is private too).
bool containsPrivacyProtectedIdentifier(std::string_view name);

} // namespace vexo
