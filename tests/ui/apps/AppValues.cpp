#include "ui/apps/AppValues.h"

namespace vexo::uitest::apps {

InstalledApp makeApp(const AppShape& shape)
{
    InstalledApp app;
    app.url = (shape.isSystemOwned ? "/System/Applications/" : "/Applications/") + shape.name + ".app";
    app.id = shape.bundleID.value_or(app.url);
    app.name = shape.name;
    app.bundleID = shape.bundleID;
    app.version = shape.version;
    app.byteCount = shape.bytes;
    app.isSystemOwned = shape.isSystemOwned;
    return app;
}

LeftoverCandidate makeCandidate(const CandidateShape& shape)
{
    LeftoverCandidate candidate;
    candidate.url = shape.path;
    candidate.ruleLabel = shape.ruleLabel;
    candidate.confidence = shape.confidence;
    candidate.byteCount = shape.bytes;
    candidate.fileCount = shape.files;
    candidate.decision = shape.decision;
    return candidate;
}

EngineRemovalOutcome outcome(
    const std::string& path, std::int64_t bytes, std::int64_t files, std::optional<std::string> error)
{
    return { path, bytes, files, std::move(error) };
}

} // namespace vexo::uitest::apps
