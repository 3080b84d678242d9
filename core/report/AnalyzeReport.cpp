#include "core/report/AnalyzeReport.h"

#include "core/format/Hashing.h"
#include "core/format/JsonFields.h"
#include "core/format/TextCase.h"
#include "core/format/Uuid.h"

#include <nlohmann/json.hpp>

namespace vexo {
namespace {

using Json = nlohmann::json;

std::string identity(const std::optional<std::string>& path, const std::optional<std::string>& name)
{
    if (path)
        return *path;
    if (name)
        return *name;
    return Uuid::random().text();
}

} // namespace

AnalyzeScanState AnalyzeScanState::fromRaw(const std::optional<std::string>& raw)
{
    if (!raw)
        return complete();
    std::string lower = format::lowercased(*raw);
    if (lower == "complete")
        return complete();
    if (lower == "partial")
        return partial();
    if (lower == "unavailable")
        return unavailable();
    return unknown(std::move(lower));
}

std::string AnalyzeScanState::text() const
{
    switch (kind) {
    case Kind::complete:
        return "complete";
    case Kind::partial:
        return "partial";
    case Kind::unavailable:
        return "unavailable";
    case Kind::unknown:
        break;
    }
    return unknownText;
}

std::string AnalyzeEntry::id() const { return identity(path, name); }

std::string AnalyzeFile::id() const { return identity(path, name); }

void to_json(Json& json, const AnalyzeScanState& state) { json = state.text(); }

void from_json(const Json& json, AnalyzeScanState& state)
{
    state = json.is_string() ? AnalyzeScanState::fromRaw(json.get<std::string>()) : AnalyzeScanState::complete();
}

void to_json(Json& json, const AnalyzeEntry& entry)
{
    json = Json::object();
    putOptional(json, "name", entry.name);
    putOptional(json, "path", entry.path);
    putOptional(json, "size", entry.size);
    putOptional(json, "is_dir", entry.isDir);
    putOptional(json, "insight", entry.insight);
    putOptional(json, "cleanable", entry.cleanable);
    putOptional(json, "last_access", entry.lastAccess);
}

void from_json(const Json& json, AnalyzeEntry& entry)
{
    getOptional(json, "name", entry.name);
    getOptional(json, "path", entry.path);
    getOptional(json, "size", entry.size);
    getOptional(json, "is_dir", entry.isDir);
    getOptional(json, "insight", entry.insight);
    getOptional(json, "cleanable", entry.cleanable);
    getOptional(json, "last_access", entry.lastAccess);
}

void to_json(Json& json, const AnalyzeFile& file)
{
    json = Json::object();
    putOptional(json, "name", file.name);
    putOptional(json, "path", file.path);
    putOptional(json, "size", file.size);
}

void from_json(const Json& json, AnalyzeFile& file)
{
    getOptional(json, "name", file.name);
    getOptional(json, "path", file.path);
    getOptional(json, "size", file.size);
}

void to_json(Json& json, const AnalyzeReport& report)
{
    json = Json::object();
    putOptional(json, "scan_status", report.scanStatus);
    putOptional(json, "path", report.path);
    putOptional(json, "overview", report.overview);
    putOptional(json, "entries", report.entries);
    putOptional(json, "large_files", report.largeFiles);
    putOptional(json, "total_size", report.totalSize);
    putOptional(json, "total_files", report.totalFiles);
}

void from_json(const Json& json, AnalyzeReport& report)
{
    // A scan status that is present but not a string reads as complete.
    const auto status = json.find("scan_status");
    if (status == json.end() || status->is_null())
        report.scanStatus.reset();
    else
        report.scanStatus = status->get<AnalyzeScanState>();
    getOptional(json, "path", report.path);
    getOptional(json, "overview", report.overview);
    getOptional(json, "entries", report.entries);
    getOptional(json, "large_files", report.largeFiles);
    getOptional(json, "total_size", report.totalSize);
    getOptional(json, "total_files", report.totalFiles);
}

} // namespace vexo

std::size_t std::hash<vexo::AnalyzeScanState>::operator()(const vexo::AnalyzeScanState& state) const noexcept
{
    return vexo::hashValues(state.kind, state.unknownText);
}

std::size_t std::hash<vexo::AnalyzeEntry>::operator()(const vexo::AnalyzeEntry& entry) const noexcept
{
    return vexo::hashValues(
        entry.name, entry.path, entry.size, entry.isDir, entry.insight, entry.cleanable, entry.lastAccess);
}

std::size_t std::hash<vexo::AnalyzeFile>::operator()(const vexo::AnalyzeFile& file) const noexcept
{
    return vexo::hashValues(file.name, file.path, file.size);
}

std::size_t std::hash<vexo::AnalyzeReport>::operator()(const vexo::AnalyzeReport& report) const noexcept
{
    return vexo::hashValues(report.scanStatus, report.path, report.overview, report.entries, report.largeFiles,
        report.totalSize, report.totalFiles);
}
