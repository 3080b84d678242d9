#include "core/engine/catalog/PrivacyProtected.h"

#include <algorithm>
#include <string>

namespace vexo {

bool containsPrivacyProtectedIdentifier(std::string_view name)
{
    std::string lowered(name);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
        [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; });
    return std::any_of(privacyProtectedPrefixes.begin(), privacyProtectedPrefixes.end(),
        [&lowered](std::string_view identifier) { return lowered.find(identifier) != std::string::npos; });
}

} // namespace vexo
