#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vexo {

// Where the user's environment says Terraform keeps its plugin cache:
// $TF_PLUGIN_CACHE_DIR and $TF_CLI_CONFIG_FILE as given (empty: not set).
// Passed in like XdgHomes, never read from the environment here.
struct TerraformSettings {
    std::string pluginCacheDir;
    std::string configFile;

    bool operator==(const TerraformSettings&) const = default;
};

} // namespace vexo

// Terraform's provider plugin cache: every project's .terraform/providers
// links into it, so removing it breaks them all until `terraform init` runs
// again online. It is found where the settings name it and, wherever a
// cleanup looks, by its shape.
namespace vexo::EngineCatalog {

inline constexpr std::string_view terraformPluginCacheReason
    = "Terraform's plugin cache, which projects link to: removing it breaks every project until its providers are "
      "downloaded again.";

// The plugin caches ~/.terraformrc (in the resolved `home`), the file
// `settings.configFile` names and `settings.pluginCacheDir` name, as real
// paths in the engine's form. A place that is, or holds, the home or one of
// `cacheFolders` is left out: keeping it whole would keep everything there,
// and the providers in it are found by their shape anyway.
std::vector<std::string> namedTerraformPluginCaches(
    const std::string& home, const TerraformSettings& settings, const std::vector<std::string>& cacheFolders);

// Whether a file so named is a provider ("terraform-provider-aws_v5.0.0").
bool isTerraformProviderName(std::string_view name);

// Whether `folder` is shaped like a plugin cache, a provider below it at
// <host>/<namespace>/<type>/<version>/<os>_<arch>/terraform-provider-*, or
// like one of its host folders (the same without <host>). The version begins
// with a digit, the platform holds "_", the provider is a regular file. A
// bounded look: the first provider so placed answers.
bool hasTerraformPluginCacheShape(const std::string& folder);

} // namespace vexo::EngineCatalog
