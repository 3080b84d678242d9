#pragma once

#include "core/platform/TreeWalk.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vexo {

// A tree for a shared walk: its index among the walk's trees and its top folder.
struct SharedTree {
    std::size_t index = 0;
    std::string folder;
};

// What a shared walk met in one tree, over all the threads that read part of it.
struct SharedTreeCounts {
    std::int64_t examined = 0; // entries met, at most the cap
    // As TreeWalk::unreadableCount, the top folder included: folders that could
    // not be opened or read to the end, plus entries whose values could not be read.
    std::int64_t unreadable = 0;
    bool wasTruncated = false; // the cap ended the walk before the tree did
    // As TreeWalk::mountPointCount: mount points met and not entered, the top folder included.
    std::int64_t mountPoints = 0;
};

// The walk's caller: hands out the trees and takes the entries.
class SharedTreeWalkClient {
public:
    virtual ~SharedTreeWalkClient() = default;
    // The next tree to walk, or nothing once no more are to be started (then
    // it is not asked again). Threads may ask at the same time.
    virtual std::optional<SharedTree> nextTree() = 0;
    // An entry of tree `tree` whose values could be read, met on the thread
    // numbered `worker` (0 is the caller's, the others count up from 1). Threads
    // call at the same time, each with its own number.
    virtual void onEntry(int worker, std::size_t tree, const FileValues& values) = 0;
};

// Walks many folder trees on a team of threads that share the folders of
// every tree, so one large tree is read as fast as many small ones. Each tree
// follows TreeWalk's rules: every step relative to an open folder descriptor,
// no symbolic link followed, neither at the top nor below it, no mount point
// entered (the top included), folders opened without touching their access
// time where the system allows it, and a folder that cannot be opened or read
// counted while the walk goes on with the rest.
//
// Entries are met in no fixed order, so only what does not depend on the
// order is the same from run to run. A tree with more than
// `maximumEntriesPerTree` entries stops at exactly that many, but which ones
// depends on the timing of the threads.
//
// `threadCount` threads walk, the caller's included (fewer when the system has
// no more to give). A thread starts the next tree once it has no folder of its
// own left and none has been handed over; a busy thread hands half of its
// waiting folders to idle ones. The first exception thrown by a client call stops every thread and
// is rethrown here once all have stopped. The result holds `treeCount` counts,
// by tree index; the client's indices must lie below it.
std::vector<SharedTreeCounts> walkTreesShared(std::size_t treeCount, int threadCount,
    std::int64_t maximumEntriesPerTree, SharedTreeWalkClient& client);

} // namespace vexo
