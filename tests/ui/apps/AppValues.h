#pragma once

#include "core/engine/apps/InstalledApp.h"
#include "core/engine/apps/LeftoverCandidate.h"
#include "core/engine/clean/EngineCleaner.h"
#include "core/engine/guard/EngineGuard.h"

#include <cstdint>
#include <optional>
#include <string>

// Engine values for the Applications screen's tests, built in one line.
namespace vexo::uitest::apps {

struct AppShape {
    std::string name = {};
    std::int64_t bytes = 0;
    std::optional<std::string> bundleID = std::nullopt;
    bool isSystemOwned = false;
    std::optional<std::string> version = std::nullopt;
};

// An application in "/Applications/<name>.app" (under "/System" when it is
// part of the system).
InstalledApp makeApp(const AppShape& shape);

struct CandidateShape {
    std::string path = {};
    LeftoverConfidence confidence = LeftoverConfidence::certain;
    std::int64_t bytes = 0;
    std::int64_t files = 0;
    EngineGuard::Decision decision = EngineGuard::Decision::allowed();
    std::string ruleLabel = "Preferences";
};

LeftoverCandidate makeCandidate(const CandidateShape& shape);

// A moved item or, with an error, a failed one.
EngineRemovalOutcome outcome(
    const std::string& path, std::int64_t bytes, std::int64_t files, std::optional<std::string> error = std::nullopt);

} // namespace vexo::uitest::apps
