#include "app/ui/clean/CleanFilter.h"

#include "core/format/TextCase.h"

namespace vexo::ui {
namespace {

bool passesIndexed(const CleanSearchIndex& index, std::size_t section, std::size_t item, const CleanFilter& filter,
    std::string_view loweredSearch)
{
    const CleanItem& candidate = index.report().sections[section].items[item];
    if (filter.state && *filter.state != candidate.state)
        return false;
    if (filter.onlySizedItems && !(candidate.sizeBytes && *candidate.sizeBytes > 0))
        return false;
    return filter.search.empty() || index.matches(section, item, loweredSearch);
}

} // namespace

CleanSearchIndex::CleanSearchIndex(const CleanReport& report)
    : report_(report)
{
    texts_.reserve(report.sections.size());
    for (const CleanSection& section : report.sections) {
        std::vector<std::string>& items = texts_.emplace_back();
        items.reserve(section.items.size());
        for (const CleanItem& item : section.items) {
            std::string& text = items.emplace_back();
            const auto add = [&text](std::string_view field) {
                text += format::lowercased(field);
                text += '\0';
            };
            add(item.label);
            if (item.path)
                add(*item.path);
            if (item.note)
                add(*item.note);
            for (const std::string& detail : item.details)
                add(detail);
        }
    }
}

bool CleanSearchIndex::matches(std::size_t section, std::size_t item, std::string_view loweredQuery) const
{
    if (loweredQuery.empty())
        return false;
    // A search with a NUL in it (pasted) is compared field by field.
    if (loweredQuery.find('\0') != std::string_view::npos)
        return report_.sections[section].items[item].matches(loweredQuery);
    return texts_[section][item].find(loweredQuery) != std::string::npos;
}

bool narrows(const CleanFilter& previous, const CleanFilter& next)
{
    return previous.isActive() && previous.state == next.state && previous.onlySizedItems == next.onlySizedItems
        && format::lowercased(next.search).find(format::lowercased(previous.search)) != std::string::npos;
}

bool passes(const CleanItem& item, const CleanFilter& filter)
{
    if (filter.state && *filter.state != item.state)
        return false;
    if (filter.onlySizedItems && !(item.sizeBytes && *item.sizeBytes > 0))
        return false;
    return filter.search.empty() || item.matches(filter.search);
}

std::vector<std::size_t> filteredItemIndices(const CleanSection& section, const CleanFilter& filter)
{
    std::vector<std::size_t> indices;
    if (!filter.isActive()) {
        indices.resize(section.items.size());
        for (std::size_t index = 0; index < indices.size(); ++index)
            indices[index] = index;
        return indices;
    }
    for (std::size_t index = 0; index < section.items.size(); ++index) {
        if (passes(section.items[index], filter))
            indices.push_back(index);
    }
    return indices;
}

std::vector<ListedSection> listedSections(const CleanReport& report, const CleanFilter& filter)
{
    std::vector<ListedSection> listed;
    const bool isActive = filter.isActive();
    for (std::size_t index = 0; index < report.sections.size(); ++index) {
        const CleanSection& section = report.sections[index];
        std::vector<std::size_t> items = filteredItemIndices(section, filter);
        if (!items.empty() || (!isActive && !section.notes.empty()))
            listed.push_back({ index, std::move(items) });
    }
    return listed;
}

std::vector<ListedSection> listedSections(
    const CleanSearchIndex& index, const CleanFilter& filter, const std::vector<ListedSection>* within)
{
    const CleanReport& report = index.report();
    if (!filter.isActive())
        return listedSections(report, filter);
    // Lowered once for the whole pass, not once per item.
    const std::string query = format::lowercased(filter.search);
    std::vector<ListedSection> listed;
    const auto look = [&](std::size_t section, const auto& candidates) {
        ListedSection shown { section, {} };
        for (const std::size_t item : candidates) {
            if (passesIndexed(index, section, item, filter, query))
                shown.items.push_back(item);
        }
        if (!shown.items.empty())
            listed.push_back(std::move(shown));
    };
    if (within != nullptr) {
        for (const ListedSection& earlier : *within)
            look(earlier.section, earlier.items);
        return listed;
    }
    for (std::size_t section = 0; section < report.sections.size(); ++section) {
        std::vector<std::size_t> all(report.sections[section].items.size());
        for (std::size_t item = 0; item < all.size(); ++item)
            all[item] = item;
        look(section, all);
    }
    return listed;
}

std::int64_t visibleItemCount(const std::vector<ListedSection>& listed)
{
    std::int64_t count = 0;
    for (const auto& section : listed)
        count += static_cast<std::int64_t>(section.items.size());
    return count;
}

std::int64_t itemRowCount(const CleanReport& report)
{
    std::int64_t count = 0;
    for (const auto& section : report.sections)
        count += static_cast<std::int64_t>(section.items.size());
    return count;
}

} // namespace vexo::ui
