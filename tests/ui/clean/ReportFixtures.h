#pragma once

#include "core/report/CleanReport.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Small reports built by hand for the Clean screen's tests and benchmark.
namespace vexo::uitest {

CleanItem makeItem(const std::string& label, CleanItemState state, std::optional<std::int64_t> sizeBytes = {},
    std::optional<std::string> path = {});
CleanNote makeNote(CleanNote::Kind kind, const std::string& text);
CleanSection makeSection(const std::string& name, std::vector<CleanItem> items, std::vector<CleanNote> notes = {});

// A preview of three sections: "Application caches" (four items of every
// kind), "Logs" (one note, no items) and "Trash" (nothing at all).
CleanReport sampleReport();

// `items` items spread over `sections` sections, each with a path, a size, a
// note on every fifth and a state by turns.
CleanReport largeReport(int items, int sections);

} // namespace vexo::uitest
