#pragma once

#include <string>
#include <vector>

namespace vexo::EnginePathPattern {

// Turns one path pattern into the folders it denotes, as paths in the engine's
// form (absolute, no trailing "/"). One leading "/" is ignored, so absolute and
// relative patterns both resolve against `from`.
//
// A pattern without "*" is one literal path, returned whether or not anything
// exists there. Otherwise each component is matched level by level: a "*"
// component with fnmatch (no flags) against the sorted entry names, skipping
// hidden names and names holding a privacy-protected identifier; every
// component must be a real directory, never a symbolic link. Never fails:
// what cannot be read contributes nothing.
//
// With LetterCase::ignored, every component of a pattern with "*" matches
// names whatever their letter case (ASCII), a literal one included: the
// folders another program made may be spelt differently ("jetbrains").
enum class LetterCase { exact, ignored };
std::vector<std::string> expand(
    const std::string& pattern, const std::string& from, LetterCase letterCase = LetterCase::exact);

} // namespace vexo::EnginePathPattern
