#include "core/report/CleanReport.h"

#include "core/format/Hashing.h"
#include "core/format/Localized.h"
#include "core/format/TextCase.h"

#include <array>
#include <utility>

namespace vexo {
namespace {

struct StateTexts {
    CleanItemState state;
    std::string_view raw;
    const char* exported;
};

constexpr std::array<StateTexts, 5> stateTexts { {
    { CleanItemState::planned, "planned", "Will clean" },
    { CleanItemState::cleaned, "cleaned", "Cleaned" },
    { CleanItemState::review, "review", "Review" },
    { CleanItemState::skipped, "skipped", "Skipped" },
    { CleanItemState::info, "info", "Info" },
} };

const StateTexts& textsOf(CleanItemState state)
{
    for (const auto& texts : stateTexts) {
        if (texts.state == state)
            return texts;
    }
    return stateTexts.back();
}

bool countsAsReclaimable(CleanItemState state)
{
    return state == CleanItemState::planned || state == CleanItemState::cleaned;
}

} // namespace

std::string modeText(CleanRunMode mode)
{
    switch (mode) {
    case CleanRunMode::dryRun:
        return "Preview";
    case CleanRunMode::live:
        return "Cleanup";
    case CleanRunMode::testMode:
        return "Test run";
    case CleanRunMode::unknown:
        break;
    }
    return "Run";
}

std::string_view rawText(CleanItemState state) { return textsOf(state).raw; }

std::optional<CleanItemState> cleanItemState(std::string_view raw)
{
    for (const auto& texts : stateTexts) {
        if (texts.raw == raw)
            return texts.state;
    }
    return std::nullopt;
}

std::string exportText(CleanItemState state) { return textsOf(state).exported; }

std::string exportText(CleanNote::Kind kind)
{
    switch (kind) {
    case CleanNote::Kind::nothingToClean:
        return "Nothing to clean";
    case CleanNote::Kind::skipped:
        return "Skipped";
    case CleanNote::Kind::warning:
        return "Warning";
    case CleanNote::Kind::info:
        break;
    }
    return "Note";
}

std::optional<std::string> CleanItem::countDescription() const
{
    if (!count)
        return std::nullopt;
    // One text per unit ("%lld files"), so a translation can word the count.
    return localized("%lld " + countUnit.value_or("items"), *count);
}

bool CleanItem::matches(std::string_view query) const
{
    if (query.empty())
        return false;
    const std::string needle = format::lowercased(query);
    const auto contains = [&](std::string_view haystack) {
        return format::lowercased(haystack).find(needle) != std::string::npos;
    };
    if (contains(label))
        return true;
    if (path && contains(*path))
        return true;
    if (note && contains(*note))
        return true;
    for (const auto& detail : details) {
        if (contains(detail))
            return true;
    }
    return false;
}

std::int64_t CleanSection::plannedBytes() const
{
    std::int64_t total = 0;
    for (const auto& item : items) {
        if (countsAsReclaimable(item.state))
            total += item.sizeBytes.value_or(0);
    }
    return total;
}

std::int64_t CleanReport::reclaimableBytes() const
{
    if (summary.potentialSpaceBytes)
        return *summary.potentialSpaceBytes;
    if (summary.trackedCleanupBytes)
        return *summary.trackedCleanupBytes;
    std::int64_t total = 0;
    for (const auto& section : sections)
        total += section.plannedBytes();
    return total;
}

std::int64_t CleanReport::itemCount() const
{
    if (summary.items)
        return *summary.items;
    std::int64_t total = 0;
    for (const auto& section : sections) {
        for (const auto& item : section.items)
            total += item.count.value_or(1);
    }
    return total;
}

bool CleanReport::isEmpty() const
{
    for (const auto& section : sections) {
        if (!section.items.empty() || !section.notes.empty())
            return false;
    }
    return true;
}

} // namespace vexo

std::size_t std::hash<vexo::CleanNote>::operator()(const vexo::CleanNote& note) const noexcept
{
    return vexo::hashValues(note.id, note.kind, note.text);
}

std::size_t std::hash<vexo::CleanItem>::operator()(const vexo::CleanItem& item) const noexcept
{
    return vexo::hashValues(item.id, item.label, item.details, item.count, item.countUnit, item.sizeBytes,
        item.sizeText, item.date, item.path, vexo::rawText(item.state), item.note);
}

std::size_t std::hash<vexo::CleanSection>::operator()(const vexo::CleanSection& section) const noexcept
{
    return vexo::hashValues(section.id, section.name, section.items, section.notes);
}
