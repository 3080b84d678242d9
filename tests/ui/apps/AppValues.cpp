#include "ui/apps/AppValues.h"

namespace vexo::uitest::apps {

InstalledApp makeApp(const AppSpec& spec)
{
    InstalledApp app;
    app.url = (spec.isSystemOwned ? "/System/Applications/" : "/Applications/") + spec.name + ".app";
    app.id = spec.bundleID.value_or(app.url);
    app.name = spec.name;
    app.bundleID = spec.bundleID;
    app.version = spec.version;
    app.byteCount = spec.bytes;
    app.isSystemOwned = spec.isSystemOwned;
    return app;
}

LeftoverCandidate makeCandidate(const CandidateSpec& spec)
{
    LeftoverCandidate candidate;
    candidate.url = spec.path;
    candidate.ruleLabel = spec.ruleLabel;
    candidate.confidence = spec.confidence;
    candidate.byteCount = spec.bytes;
    candidate.fileCount = spec.files;
    candidate.decision = spec.decision;
    return candidate;
}

EngineRemovalOutcome outcome(
    const std::string& path, std::int64_t bytes, std::int64_t files, std::optional<std::string> error)
{
    return { path, bytes, files, std::move(error) };
}

} // namespace vexo::uitest::apps
