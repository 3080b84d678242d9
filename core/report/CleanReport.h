#pragma once

#include "core/format/Uuid.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vexo {

// What kind of run a report describes.
enum class CleanRunMode { dryRun, live, testMode, unknown };

// "Preview", "Cleanup", "Test run" or "Run".
std::string modeText(CleanRunMode mode);

// What happened, or will happen, to one item of a report.
enum class CleanItemState { planned, cleaned, review, skipped, info };

// The stable raw text ("planned", "cleaned", ...).
std::string_view rawText(CleanItemState state);
// The inverse of rawText; absent for any other text.
std::optional<CleanItemState> cleanItemState(std::string_view raw);
// The text written in exports: "Will clean", "Cleaned", "Review", "Skipped", "Info".
std::string exportText(CleanItemState state);

struct CleanNote {
    enum class Kind { nothingToClean, skipped, warning, info };

    Uuid id = Uuid::random();
    Kind kind = Kind::info;
    std::string text;

    friend bool operator==(const CleanNote&, const CleanNote&) = default;
};

// "Nothing to clean", "Skipped", "Warning" or "Note".
std::string exportText(CleanNote::Kind kind);

struct CleanItem {
    Uuid id = Uuid::random();
    std::string label;
    std::vector<std::string> details;
    std::optional<std::int64_t> count;
    // The unit of `count`; also its localization key.
    std::optional<std::string> countUnit;
    std::optional<std::int64_t> sizeBytes;
    std::optional<std::string> sizeText;
    std::optional<std::string> date;
    std::optional<std::string> path;
    CleanItemState state = CleanItemState::planned;
    // The reason of a skip or the error of a failed removal.
    std::optional<std::string> note;

    // "<count> <unit>" with the unit localized ("items" when no unit is set);
    // absent without a count.
    std::optional<std::string> countDescription() const;

    // The Clean screen's search: the lowercased query contained in the label,
    // path, note or a detail line (ignoring case). An empty query matches nothing.
    bool matches(std::string_view query) const;

    friend bool operator==(const CleanItem&, const CleanItem&) = default;
};

struct CleanSection {
    Uuid id = Uuid::random();
    // The target's name.
    std::string name;
    std::vector<CleanItem> items;
    std::vector<CleanNote> notes;

    // Bytes of the items that are planned or cleaned.
    std::int64_t plannedBytes() const;

    friend bool operator==(const CleanSection&, const CleanSection&) = default;
};

struct CleanSummary {
    // "Preview" or "Cleanup".
    std::optional<std::string> headline;
    std::optional<std::string> potentialSpaceText;
    std::optional<std::int64_t> potentialSpaceBytes;
    // Part of some location could not be read, so the potential is a lower bound.
    bool potentialSpaceIsPartial = false;
    std::optional<std::string> trackedCleanupText;
    std::optional<std::int64_t> trackedCleanupBytes;
    // Removable items of a preview, removed items of a cleanup.
    std::optional<std::int64_t> items;
    std::optional<std::int64_t> categories;
    std::optional<std::int64_t> itemsCleaned;
    std::optional<std::string> freeSpaceText;
    std::optional<std::int64_t> freeSpaceBytes;
    // "+" or "−" (U+2212) followed by a byte text.
    std::optional<std::string> freeSpaceDeltaText;
    std::optional<std::string> detailedListPath;
    std::vector<std::string> notes;
};

// The report a user reads after a cleanup or a preview, and what the export
// writes. Built once by EngineBridge and replaced whole by the next run.
struct CleanReport {
    CleanRunMode mode = CleanRunMode::unknown;
    std::optional<std::string> architecture;
    std::optional<std::string> freeSpaceBefore;
    std::optional<std::int64_t> freeSpaceBeforeBytes;
    std::optional<std::string> permissionHint;
    std::optional<std::string> whitelistSummary;
    std::vector<std::string> whitelistPatterns;
    std::vector<CleanSection> sections;
    CleanSummary summary;
    std::string rawOutput;
    // 0 when no removal failed, 1 when at least one did.
    std::int32_t exitStatus = 0;

    // The potential space, else the tracked cleanup, else the bytes of all
    // planned and cleaned items.
    std::int64_t reclaimableBytes() const;
    // summary.items, else the sum of item counts (an item without one counts 1).
    std::int64_t itemCount() const;
    // No section holds an item or a note.
    bool isEmpty() const;

    // The UTF-8 JSON export. `appVersion` is the version text shown in About,
    // `generatedAt` the moment of export. Absent when encoding fails.
    std::optional<std::string> json(const std::string& appVersion,
        std::chrono::system_clock::time_point generatedAt) const;
    // The CSV export: header, item and note rows, then the summary row.
    std::string csv() const;
    // The nine fields of the CSV summary row; absent when the summary holds nothing.
    std::optional<std::vector<std::string>> summaryRow() const;
};

} // namespace vexo

template <>
struct std::hash<vexo::CleanNote> {
    std::size_t operator()(const vexo::CleanNote& note) const noexcept;
};

// The state hashes as its raw text.
template <>
struct std::hash<vexo::CleanItem> {
    std::size_t operator()(const vexo::CleanItem& item) const noexcept;
};

template <>
struct std::hash<vexo::CleanSection> {
    std::size_t operator()(const vexo::CleanSection& section) const noexcept;
};
