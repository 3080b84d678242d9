#pragma once

#include <optional>
#include <string>

// conda's and mamba's package cache (`<installation>/pkgs`) is rebuildable
// only while no environment uses it in place. By default an environment's
// files are hard links to the cached ones, so removing the cache frees
// nothing of them and breaks nothing; with `always_softlink` they are
// symbolic links into it, and every such environment breaks without it.
namespace vexo::EngineCatalog {

// Why the package cache `folder` (a folder named "pkgs", as a root of a
// target) stays: an environment links into it by symbolic link, as its
// records say (`conda-meta/*.json`: a package linked as a whole by symbolic
// link, or a file recorded as a symbolic link that leads into the cache).
// The environments looked at are the installation's own (the folder above
// `folder`, and each in its `envs`) and those the user's
// ~/.conda/environments.txt lists, in the resolved `home`. Records are read
// as untrusted input within size and count limits; when they cannot be read
// whole, the cache stays too, with a reason that says so. None for any other
// folder, and when no environment links into it.
std::optional<std::string> linkedCondaPackagesReason(const std::string& folder, const std::string& home);

} // namespace vexo::EngineCatalog
