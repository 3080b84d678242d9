#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// What editors and other programs keep so that unsaved work survives a crash:
// swap files, undo histories, automatic saves and backup copies. Programs put
// them in the cache folders and the temporary folders, which a cleanup
// otherwise takes as rebuildable: every scan of those places asks this one
// table, so no place keeps a list of its own.
namespace vexo::EngineCatalog {

// The reason a scan gives for leaving such data alone.
inline constexpr std::string_view recoveryDataReason
    = "An editor's or program's recovery data (a swap, undo, automatic save or backup copy): what it restores after "
      "a crash.";

// Whether a file or folder so named is recovery data; a folder so named
// (Vim's "undo", Emacs's "auto-save-list") is kept whole. Letter case is
// ignored. Allocates nothing, so a measuring walk can ask it of every entry.
bool isRecoveryDataName(std::string_view name);

// Whether a file or folder so named lies anywhere in `folder`, among its
// first `maximumEntries` entries (links not followed).
bool holdsRecoveryData(const std::string& folder, std::int64_t maximumEntries);

} // namespace vexo::EngineCatalog
