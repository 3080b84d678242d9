#include "app/ui/clean/CleanFilter.h"

namespace vexo::ui {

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
