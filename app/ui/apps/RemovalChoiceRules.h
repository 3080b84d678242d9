#pragma once

#include "core/engine/apps/InstalledApp.h"
#include "core/engine/apps/LeftoverCandidate.h"
#include "core/engine/guard/EngineGuard.h"

#include <QString>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The rules of the detail column (header, leftovers and action bar), as pure
// functions so they can be tested as tables. Texts come back looked up.
namespace vexo::ui::apps {

// Header.
// "Last used": medium date and short time, e.g. "Dec 16, 2026 at 9:41 AM".
QString lastUsedText(std::chrono::system_clock::time_point date);

// The header's note on how the application itself is removed, when that is
// not the Trash: a title and a message, English keys the message looks up.
// A Flatpak
// application is uninstalled with Flatpak; an application of the system or
// installed for every user stays in place.
struct HeaderNote {
    QString title;
    QString message;

    bool operator==(const HeaderNote&) const = default;
};
std::optional<HeaderNote> headerNote(const InstalledApp& app);

// Leftovers.
// "%lld location(s) found".
QString locationsFoundText(std::size_t count);
// How the candidate was matched: by bundle identifier or by name.
QString matchText(LeftoverConfidence confidence);
// "%lld file(s)".
QString fileCountText(std::int64_t count);
// The rule's label, looked up with itself as key.
QString ruleLabelText(const LeftoverCandidate& candidate);
// The rule's label, the match and the file count on one line, the texts
// kept apart by a centred dot with about 6 points of space on each side.
QString leftoverDetailText(const LeftoverCandidate& candidate);
// "Left alone: %@" with the guard's reason looked up; absent when the guard
// allows the candidate or gives no reason.
std::optional<QString> leftAloneText(const EngineGuard::Decision& decision);
// Candidates the guard refuses are drawn dimmed; their check box is disabled.
inline constexpr double refusedLeftoverOpacity = 0.6;
double leftoverOpacity(const LeftoverCandidate& candidate);
// A divider follows every row but the last candidate's.
bool hasDividerAfter(const LeftoverCandidate& candidate, const std::vector<LeftoverCandidate>& candidates);

// Action bar.
// "%lld item(s) selected", or "Nothing selected" for 0 items.
QString selectionTitleText(std::int64_t items);
// "%@ · moved to the Trash, so you can put it back" with the standard byte
// text of the bytes.
QString selectionDetailText(std::int64_t bytes);
// "Move %@ to Trash" with the application's name.
QString moveButtonTitle(const std::string& name);
bool canMove(std::int64_t items);
// The running run's title looked up, or "Working…".
QString runningText(const std::optional<QString>& runningTitle);

} // namespace vexo::ui::apps
