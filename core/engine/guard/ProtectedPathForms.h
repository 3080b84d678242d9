#pragma once

#include <string>
#include <vector>

namespace vexo {

// The forms in which the guard compares the user's protected paths. The
// guard judges a candidate where it really is, so an entry written through a
// link (Steam's ~/.steam/steam, which links to ~/.local/share/Steam) must
// also stand in its real form, or it would protect nothing.
namespace ProtectedPathForms {

// The real form of each normalised entry that differs from the entry as
// written: every link on the way that exists is resolved, the components
// below the first missing one are kept as written. An entry that resolves to
// itself, or not at all, gives nothing. Folders are resolved once however
// many entries they hold, so a long list is prepared quickly.
std::vector<std::string> realForms(const std::vector<std::string>& entries);

} // namespace ProtectedPathForms
} // namespace vexo
