/*
 * Builds cleaning reports in memory, so a test knows each value it should see on screen. The small
 * make functions fill in the fields they are given and leave the rest at the types' defaults, and
 * the two report builders assemble their results. Nothing is shared between calls, so a test may
 * change the report it gets.
 */
#include "ui/clean/ReportFixtures.h"

namespace vexo::uitest {

CleanItem makeItem(const std::string& label, CleanItemState state, std::optional<std::int64_t> sizeBytes,
    std::optional<std::string> path)
{
    CleanItem item;
    item.label = label;
    item.state = state;
    item.sizeBytes = sizeBytes;
    item.path = std::move(path);
    return item;
}

CleanNote makeNote(CleanNote::Kind kind, const std::string& text)
{
    CleanNote note;
    note.kind = kind;
    note.text = text;
    return note;
}

CleanSection makeSection(const std::string& name, std::vector<CleanItem> items, std::vector<CleanNote> notes)
{
    CleanSection section;
    section.name = name;
    section.items = std::move(items);
    section.notes = std::move(notes);
    return section;
}

CleanReport sampleReport()
{
    CleanItem chrome = makeItem("Chrome", CleanItemState::planned, 52'400'000, "/home/ann/.cache/google-chrome");
    chrome.count = 812;
    chrome.countUnit = "files";
    chrome.date = "Dec 14, 2026";
    CleanItem thumbnails = makeItem("thumbnails", CleanItemState::planned, 3'100'000, "/home/ann/.cache/thumbnails");
    // No size at all here and a size of zero for pip below, so the sample holds both cases.
    CleanItem fontconfig = makeItem("fontconfig", CleanItemState::skipped, std::nullopt, "/home/ann/.cache/fontconfig");
    fontconfig.note = "Used within the last 3 days";
    CleanItem pip = makeItem("pip", CleanItemState::review, 0, "/home/ann/.cache/pip");
    pip.details = { "Wheels kept for offline installs" };

    CleanReport report;
    report.mode = CleanRunMode::dryRun;
    report.freeSpaceBefore = "112.4 GB";
    report.summary.headline = "Preview";
    // Typed in, not computed: two planned items and three sections. Change these with the items
    // below.
    report.summary.items = 2;
    report.summary.categories = 3;
    report.summary.itemsCleaned = 0;
    report.summary.notes = { "Preview only: nothing was removed." };
    report.sections.push_back(makeSection("Application caches", { chrome, thumbnails, fontconfig, pip }));
    report.sections.push_back(
        makeSection("Logs", {}, { makeNote(CleanNote::Kind::nothingToClean, "Nothing to clean here.") }));
    report.sections.push_back(makeSection("Trash", {}));
    return report;
}

CleanReport largeReport(int items, int sections)
{
    // Item n takes entry n % 5, so two in five are planned.
    constexpr CleanItemState states[] = { CleanItemState::planned, CleanItemState::planned, CleanItemState::skipped,
        CleanItemState::cleaned, CleanItemState::review };
    CleanReport report;
    report.mode = CleanRunMode::dryRun;
    for (int index = 0; index < sections; ++index)
        report.sections.push_back(makeSection("Section " + std::to_string(index + 1), {}));
    for (int index = 0; index < items; ++index) {
        const std::string name = "cache-" + std::to_string(index);
        // Item 100, for example, gets size 4700 and the path ending in app-3/cache-100, since 100
        // % 97 is 3.
        CleanItem item = makeItem(name, states[index % 5], 1000 + index * 37,
            "/home/ann/.cache/app-" + std::to_string(index % 97) + "/" + name);
        // Remainder 2 is the skipped entry of the table, so only skipped items carry the note.
        if (index % 5 == 2)
            item.note = "Used within the last 3 days";
        // Items are dealt out in turn: with three sections, item 4 lands in "Section 2". The
        // remainder needs at least one section whenever there are items.
        report.sections[static_cast<std::size_t>(index % sections)].items.push_back(std::move(item));
    }
    return report;
}

} // namespace vexo::uitest
