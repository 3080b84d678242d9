#pragma once

#include <optional>
#include <string>

namespace vexo {

// The current user's home folder: $HOME when it is set and not empty, else the
// password database's entry for the process's user, else "/".
std::string currentUserHome();

// The home folder of the named user from the password database; absent for an
// unknown user.
std::optional<std::string> namedUserHome(const std::string& name);

} // namespace vexo
