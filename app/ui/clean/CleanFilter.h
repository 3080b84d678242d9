#pragma once

#include "core/report/CleanReport.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vexo::ui {

// The three filters of the report's item list.
// A keystroke runs the filter over the whole report; the texts it searches
// are lowered once per report (CleanSearchIndex), and a filter that narrows
// the last one looks only at the items that one listed.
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

// Every item's searched texts (label, path, note, details), lowered as the
// search lowers them, made once per report. The report must outlive it.
class CleanSearchIndex {
public:
    explicit CleanSearchIndex(const CleanReport& report);

    // CleanItem::matches for the item at that place, for a query already
    // lowered (format::lowercased).
    bool matches(std::size_t section, std::size_t item, std::string_view loweredQuery) const;

    const CleanReport& report() const { return report_; }

private:
    const CleanReport& report_;
    // Per section and item: the lowered texts, each ended by a NUL, which a
    // typed search never holds, so no match runs across two of them.
    std::vector<std::vector<std::string>> texts_;
};

// True when every item that passes `next` passes `previous` too, so `next`
// need only look at what `previous` listed: the same state and size
// filters, and a search that holds the earlier one (ignoring case).
bool narrows(const CleanFilter& previous, const CleanFilter& next);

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
// The same through the index; with `within`, the sections listed for a
// filter that `filter` narrows, only their items are looked at.
std::vector<ListedSection> listedSections(
    const CleanSearchIndex& index, const CleanFilter& filter, const std::vector<ListedSection>* within = nullptr);

// The passing items of the listed sections.
std::int64_t visibleItemCount(const std::vector<ListedSection>& listed);

// Every item row of the report: what the visible count is measured against,
// so both numbers of "%lld of %lld items" count rows.
std::int64_t itemRowCount(const CleanReport& report);

} // namespace vexo::ui
