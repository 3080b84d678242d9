#include "core/engine/clean/EngineScanner.h"

#include "core/platform/TreeWalk.h"

#include <algorithm>

namespace vexo::EngineScanner {

namespace {

using TimePoint = std::chrono::system_clock::time_point;

std::int64_t sizeOf(const FileValues& values, bool reclaimableOnly)
{
    // Removing a hard-linked or cloned file frees nothing while another name
    // still holds its blocks.
    if (reclaimableOnly && (values.linkCount >= 2 || values.maySharedContent))
        return 0;
    return values.allocatedBytes;
}

// The date that says when this entry was last used. Listing a folder moves its
// access time, so for a folder only its modification time counts.
TimePoint lastUseOf(const FileValues& values)
{
    if (values.kind == FileKind::directory)
        return values.modifiedAt;
    return std::max(values.modifiedAt, values.accessedAt);
}

void noteUse(std::optional<TimePoint>& latest, TimePoint candidate)
{
    if (!latest || candidate >= *latest)
        latest = candidate;
}

} // namespace

DiskUsage diskUsage(const std::string& of, std::int64_t maximumEntries, std::int64_t& visitedFiles,
    std::int64_t& unreadable, bool reclaimableOnly, const std::function<bool()>& onStep, const EntryNoter& noteEntry)
{
    DiskUsage usage;
    // A failure to read the item itself is not counted as unreadable.
    const std::optional<FileValues> item = readFileValues(of);
    if (item) {
        usage.modifiedAt = item->modifiedAt;
        usage.lastUsedAt = lastUseOf(*item);
    }

    if (!item || item->kind != FileKind::directory) {
        usage.bytes = item ? sizeOf(*item, reclaimableOnly) : 0;
        usage.files = 1;
        usage.containsSpecialFiles = item && item->kind == FileKind::other;
        usage.containsNotedEntry = item && item->kind == FileKind::regularFile && noteEntry
            && noteEntry(std::string_view(of).substr(of.rfind('/') + 1), false);
        return usage;
    }

    usage.isDirectory = true;
    TreeWalk walk(of);
    if (!walk.isOpen()) {
        unreadable += 1;
        return usage;
    }

    std::int64_t examined = 0;
    // The walk reads an entry's values as it meets it; a failure there for the
    // entry the walk stops at belongs to an entry that was never examined.
    std::int64_t notExamined = 0;
    TreeEntry entry;
    while (walk.next(entry)) {
        if (examined + 1 > maximumEntries || (onStep && !onStep())) {
            usage.wasTruncated = true;
            notExamined = entry.hasValues ? 0 : 1;
            break;
        }
        ++examined;
        // An entry whose values could not be read is already in the walk's count.
        if (!entry.hasValues)
            continue;

        const FileValues& values = entry.values;
        noteUse(usage.lastUsedAt, lastUseOf(values));
        switch (values.kind) {
        case FileKind::regularFile:
            usage.bytes += sizeOf(values, reclaimableOnly);
            ++usage.files;
            ++visitedFiles;
            if (noteEntry && !usage.containsNotedEntry)
                usage.containsNotedEntry = noteEntry(entry.name, false);
            break;
        case FileKind::directory:
            if (noteEntry && !usage.containsNotedEntry)
                usage.containsNotedEntry = noteEntry(entry.name, true);
            break;
        case FileKind::symbolicLink:
            break;
        case FileKind::other:
            usage.containsSpecialFiles = true;
            break;
        }
    }
    unreadable += walk.unreadableCount() - notExamined;
    usage.containsMountPoint = walk.mountPointCount() > 0;
    return usage;
}

} // namespace vexo::EngineScanner
