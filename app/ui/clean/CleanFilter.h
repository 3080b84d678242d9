#pragma once

#include "core/report/CleanReport.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vexo::ui {

// The three filters of the report's item list.
struct CleanFilter {
    // Used exactly as typed (UTF-8): not trimmed, so one space is a search.
    std::string search;
    std::optional<CleanItemState> state;
    bool onlySizedItems = false;

    // Any of the three narrows the list.
    bool isActive() const { return !search.empty() || state.has_value() || onlySizedItems; }

    bool operator==(const CleanFilter&) const = default;
};

// The state first, then the size, then the search (through CleanItem::matches).
bool passes(const CleanItem& item, const CleanFilter& filter);

// The positions of a section's items that pass, in the section's order.
std::vector<std::size_t> filteredItemIndices(const CleanSection& section, const CleanFilter& filter);

// One section still listed after filtering.
struct ListedSection {
    // Its position in the report.
    std::size_t section = 0;
    // The positions of its passing items.
    std::vector<std::size_t> items;

    bool operator==(const ListedSection&) const = default;
};

// The sections to list, in the report's order: those with a passing item, and
// those with a note while no filter is active.
std::vector<ListedSection> listedSections(const CleanReport& report, const CleanFilter& filter);

// The passing items of the listed sections.
std::int64_t visibleItemCount(const std::vector<ListedSection>& listed);

// Every item row of the report: what the visible count is measured against,
// so both numbers of "%lld of %lld items" count rows.
std::int64_t itemRowCount(const CleanReport& report);

} // namespace vexo::ui
