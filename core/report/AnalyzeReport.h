#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace vexo {

// Whether every part of an analysed folder could be read.
struct AnalyzeScanState {
    enum class Kind { complete, partial, unavailable, unknown };

    Kind kind = Kind::complete;
    // The lowercased text an `unknown` state carries; empty for the others.
    std::string unknownText;

    static AnalyzeScanState complete() { return { Kind::complete, {} }; }
    static AnalyzeScanState partial() { return { Kind::partial, {} }; }
    static AnalyzeScanState unavailable() { return { Kind::unavailable, {} }; }
    static AnalyzeScanState unknown(std::string text) { return { Kind::unknown, std::move(text) }; }

    // Absent gives complete; otherwise the lowercased text picks the case, and
    // any other text (not trimmed) becomes unknown carrying it lowercased.
    static AnalyzeScanState fromRaw(const std::optional<std::string>& raw);

    // "complete", "partial", "unavailable" or the unknown text.
    std::string text() const;

    friend bool operator==(const AnalyzeScanState&, const AnalyzeScanState&) = default;
};

// One direct child of an analysed folder.
struct AnalyzeEntry {
    std::optional<std::string> name;
    std::optional<std::string> path;
    std::optional<std::int64_t> size;
    std::optional<bool> isDir;
    // Large: 100,000,000 bytes or more.
    std::optional<bool> insight;
    // Not a protected path.
    std::optional<bool> cleanable;
    // The modification date as shown (medium date, short time).
    std::optional<std::string> lastAccess;

    // The list identity: path, else name, else a new random UUID text on every
    // call (not stable).
    std::string id() const;

    friend bool operator==(const AnalyzeEntry&, const AnalyzeEntry&) = default;
};

struct AnalyzeFile {
    std::optional<std::string> name;
    std::optional<std::string> path;
    std::optional<std::int64_t> size;

    // Same rule as AnalyzeEntry::id.
    std::string id() const;

    friend bool operator==(const AnalyzeFile&, const AnalyzeFile&) = default;
};

// The Storage screen's model of one analysed folder.
struct AnalyzeReport {
    std::optional<AnalyzeScanState> scanStatus;
    std::optional<std::string> path;
    // True for a report of a folder's direct children (the only kind built).
    std::optional<bool> overview;
    std::optional<std::vector<AnalyzeEntry>> entries;
    // Never filled; the list of large files stays empty.
    std::optional<std::vector<AnalyzeFile>> largeFiles;
    std::optional<std::int64_t> totalSize;
    std::optional<std::int64_t> totalFiles;

    friend bool operator==(const AnalyzeReport&, const AnalyzeReport&) = default;
};

// The records' JSON form (snake_case keys, absent fields left out, missing keys
// read as absent; a value of the wrong type throws, as nlohmann's get<> does).
// Nothing in the program writes or reads it today.
void to_json(nlohmann::json& json, const AnalyzeScanState& state);
void from_json(const nlohmann::json& json, AnalyzeScanState& state);
void to_json(nlohmann::json& json, const AnalyzeEntry& entry);
void from_json(const nlohmann::json& json, AnalyzeEntry& entry);
void to_json(nlohmann::json& json, const AnalyzeFile& file);
void from_json(const nlohmann::json& json, AnalyzeFile& file);
void to_json(nlohmann::json& json, const AnalyzeReport& report);
void from_json(const nlohmann::json& json, AnalyzeReport& report);

} // namespace vexo

template <>
struct std::hash<vexo::AnalyzeScanState> {
    std::size_t operator()(const vexo::AnalyzeScanState& state) const noexcept;
};

template <>
struct std::hash<vexo::AnalyzeEntry> {
    std::size_t operator()(const vexo::AnalyzeEntry& entry) const noexcept;
};

template <>
struct std::hash<vexo::AnalyzeFile> {
    std::size_t operator()(const vexo::AnalyzeFile& file) const noexcept;
};

template <>
struct std::hash<vexo::AnalyzeReport> {
    std::size_t operator()(const vexo::AnalyzeReport& report) const noexcept;
};
