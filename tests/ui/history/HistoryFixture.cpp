/*
 * Builds a known history on disk and reads it back in the form a screen receives. The writers and
 * fixtureHistory find the same store through historyFolder, so a caller writes first and then
 * loads with the same home. A failed ASSERT leaves the writer it stands in, not the test that
 * called it.
 */
#include "HistoryFixture.h"

#include "history/HistoryFixtures.h"

#include "core/platform/AppPaths.h"

#include <gtest/gtest.h>

namespace vexo::uitest {

std::string historyFolder(const QString& home)
{
    return AppPaths::supportDirectory(home.toStdString());
}

void writeHistoryFixture(const QString& home)
{
    using test::historyEntry;
    using test::may2024;
    using test::removedPath;
    const std::string folder = historyFolder(home);

    ActivityStore::Entry cleanup = historyEntry("Cleanup", may2024(9),
        { removedPath("/home/a/.cache/x", 4096), removedPath("/home/a/.cache/old.log", 12000),
            removedPath("/home/a/.cache/locked", 0, true) });
    // Agrees with the one path marked as failed above.
    cleanup.failures = 1;
    // Each run's amount is what its paths add up to (a failed one freed
    // nothing); a preview's is what it found.
    cleanup.byteCount = 4096 + 12000;
    ActivityStore::Entry trash = historyEntry("Empty Trash", may2024(10),
        { removedPath("/home/a/.local/share/Trash/files/report.pdf", 2'400'000),
            removedPath("/home/a/.local/share/Trash/files/photo.jpg", 880'000) });
    trash.arguments = { "--target", "trash" };
    // 3,280,000 bytes, which the page shows as 3.3 MB.
    trash.byteCount = 2'400'000 + 880'000;
    ActivityStore::Entry preview = historyEntry("Cleanup preview", may2024(11));
    // A dry run removes nothing, so it has an amount but adds no deletions to the six of the other
    // runs.
    preview.wasDryRun = true;
    preview.byteCount = 18'700'000;
    ActivityStore::Entry removal
        = historyEntry("Removed Example", may2024(12), { removedPath("/home/a/Applications/Example.AppImage", 52'000'000) });
    removal.arguments = { "/home/a/Applications/Example.AppImage" };
    removal.byteCount = 52'000'000;

    // Appended oldest first; the page is expected to show them in the opposite order.
    for (const auto& entry : { cleanup, trash, preview, removal })
        ASSERT_TRUE(ActivityStore::append(entry, folder));
}

void appendPreviewRuns(const QString& home, int count)
{
    for (int index = 0; index < count; ++index) {
        // The index is the minute after one o'clock, so up to 60 runs start before the fixture's
        // first one at nine.
        ActivityStore::Entry entry = test::historyEntry("Cleanup preview", test::may2024(1, index));
        entry.wasDryRun = true;
        ASSERT_TRUE(ActivityStore::append(entry, historyFolder(home)));
    }
}

ActivityHistory fixtureHistory(const QString& home, std::int64_t limit)
{
    const std::string folder = historyFolder(home);
    return ActivityStore::history(ActivityStore::load(folder), limit, folder);
}

} // namespace vexo::uitest
