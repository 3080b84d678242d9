#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vexo {

// The first regular file named `name` that may be run, in the folders of
// `searchPath` (a PATH value) in order. Only absolute folders count: an empty
// or relative entry would mean the current folder. Absent when `name` holds
// "/" or nothing is found.
std::optional<std::string> findExecutable(std::string_view name, std::string_view searchPath);

} // namespace vexo
