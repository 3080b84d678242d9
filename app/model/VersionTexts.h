#pragma once

#include <QString>

#include <optional>

namespace vexo {

struct VersionTexts {
    // Short version and build number: "2.1 (45)"; "1.0" and "1" stand in for
    // a missing part, so it always has both.
    QString appVersion;
    // The short version ("1.0" when missing), followed by " (build)" only when
    // there is a build number.
    QString engineVersion;

    bool operator==(const VersionTexts&) const = default;
};

VersionTexts versionTexts(const std::optional<QString>& shortVersion, const std::optional<QString>& buildNumber);

// The texts of this build (BuildInfo.h), worked out once.
const VersionTexts& builtVersionTexts();

} // namespace vexo
