#include "core/platform/SharedTreeWalk.h"

#include "core/platform/linux/FolderSteps.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <dirent.h>
#include <exception>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace vexo {

namespace {

using foldersteps::fillValues;
using foldersteps::isDotOrDotDot;
using foldersteps::isMountPointAtTop;
using foldersteps::isMountPointBelow;
using foldersteps::MountPlace;
using foldersteps::mountPlaceOf;
using foldersteps::openFolderAt;
using foldersteps::withoutTrailingSlashes;

// A folder that has been read and whose subfolders are still to be opened
// relative to it; closed once the last of them has been.
struct OpenFolder {
    OpenFolder(int descriptor, const MountPlace& place)
        : descriptor(descriptor)
        , place(place)
    {
    }
    ~OpenFolder() { ::close(descriptor); }
    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;

    const int descriptor;
    const MountPlace place;
};

// A folder to read: a name within an open parent, or a tree's top by path.
struct FolderTask {
    std::shared_ptr<const OpenFolder> parent; // null for a tree's top
    std::size_t tree = 0;
    std::string name;
};

// Kept apart so threads counting in different trees do not share a cache line.
struct alignas(64) TreeState {
    std::atomic<std::int64_t> examined { 0 };
    std::atomic<std::int64_t> unreadable { 0 };
    std::atomic<std::int64_t> mountPoints { 0 };
    std::atomic<bool> isTruncated { false };
};

// Large enough that most folders take one call to list.
constexpr std::size_t listingBufferSize = 64 * 1024;

class Team {
public:
    Team(std::size_t treeCount, int workerCount, std::int64_t maximumEntries, SharedTreeWalkClient& client)
        : trees_(std::make_unique<TreeState[]>(treeCount))
        , treeCount_(treeCount)
        , maximumEntries_(maximumEntries)
        , client_(client)
        , workerCount_(workerCount)
    {
    }

    void work(int worker);
    // A worker that was counted on could not be started.
    void dropWorker();
    void rethrowFailure() const
    {
        if (failure_)
            std::rethrow_exception(failure_);
    }
    std::vector<SharedTreeCounts> counts() const;

private:
    void read(int worker, FolderTask& task, std::vector<FolderTask>& local, std::byte* buffer);
    void shareWithIdle(std::vector<FolderTask>& local);
    bool takeShared(std::vector<FolderTask>& local);
    bool waitForShared(std::vector<FolderTask>& local);
    void finishIfAllIdle();
    void fail(std::exception_ptr failure);

    std::unique_ptr<TreeState[]> trees_;
    std::size_t treeCount_;
    std::int64_t maximumEntries_;
    SharedTreeWalkClient& client_;

    std::mutex lock_;
    std::condition_variable wake_;
    std::deque<FolderTask> shared_; // guarded by lock_, as are the three below
    int workerCount_;
    int idleCount_ = 0;
    bool isFinished_ = false;
    std::exception_ptr failure_;
    // Read without the lock: a busy worker looks at it after every folder.
    std::atomic<int> idleHint_ { 0 };
    std::atomic<bool> isStopped_ { false };
    std::atomic<bool> hasNoMoreTrees_ { false };
};

void Team::work(int worker)
{
    // A worker's own folders, the latest found on top: it goes deep first, so
    // few folders are held open, and hands the shallow ones at the bottom,
    // which hold the most work, to idle workers.
    std::vector<FolderTask> local;
    try {
        auto buffer = std::make_unique<std::byte[]>(listingBufferSize);
        while (!isStopped_.load(std::memory_order_relaxed)) {
            if (!local.empty()) {
                FolderTask task = std::move(local.back());
                local.pop_back();
                read(worker, task, local, buffer.get());
                shareWithIdle(local);
                continue;
            }
            if (takeShared(local))
                continue;
            if (!hasNoMoreTrees_.load()) {
                if (std::optional<SharedTree> tree = client_.nextTree())
                    local.push_back(FolderTask { nullptr, tree->index, withoutTrailingSlashes(tree->folder) });
                else
                    hasNoMoreTrees_ = true;
                continue;
            }
            if (!waitForShared(local))
                return;
        }
    } catch (...) {
        fail(std::current_exception());
    }
}

void Team::read(int worker, FolderTask& task, std::vector<FolderTask>& local, std::byte* buffer)
{
    TreeState& state = trees_[task.tree];
    if (state.isTruncated.load(std::memory_order_relaxed))
        return;
    const int descriptor = openFolderAt(task.parent ? task.parent->descriptor : AT_FDCWD, task.name.c_str());
    if (descriptor < 0) {
        state.unreadable.fetch_add(1, std::memory_order_relaxed);
        return;
    }
    // Looked at on the open folder itself, so a mount made after the entry was
    // read is still seen.
    const std::optional<MountPlace> place = mountPlaceOf(descriptor);
    if (!place) {
        ::close(descriptor);
        state.unreadable.fetch_add(1, std::memory_order_relaxed);
        return;
    }
    const bool isMountPoint
        = task.parent ? isMountPointBelow(task.parent->place, *place) : isMountPointAtTop(descriptor, *place);
    task.parent.reset();
    if (isMountPoint) {
        ::close(descriptor);
        state.mountPoints.fetch_add(1, std::memory_order_relaxed);
        return;
    }
    const auto folder = std::make_shared<const OpenFolder>(descriptor, *place);

    std::int64_t unreadable = 0;
    bool isCut = false;
    while (!isCut) {
        const ssize_t length = ::getdents64(descriptor, buffer, listingBufferSize);
        if (length <= 0) {
            // A listing that breaks off midway leaves the rest of the folder unread.
            if (length < 0)
                ++unreadable;
            break;
        }
        const auto at = [buffer](ssize_t offset) { return reinterpret_cast<const struct dirent64*>(buffer + offset); };
        std::int64_t listed = 0;
        for (ssize_t offset = 0; offset < length; offset += at(offset)->d_reclen)
            listed += isDotOrDotDot(at(offset)->d_name) ? 0 : 1;
        // The entries of one listing call are claimed against the cap at once,
        // so the cap holds exactly however many threads count in the tree.
        const std::int64_t before = state.examined.fetch_add(listed, std::memory_order_relaxed);
        std::int64_t allowed = std::clamp<std::int64_t>(maximumEntries_ - before, 0, listed);
        if (allowed < listed) {
            state.isTruncated = true;
            isCut = true;
        }
        for (ssize_t offset = 0; offset < length && allowed > 0; offset += at(offset)->d_reclen) {
            const char* name = at(offset)->d_name;
            if (isDotOrDotDot(name))
                continue;
            --allowed;
            struct stat status { };
            if (::fstatat(descriptor, name, &status, AT_SYMLINK_NOFOLLOW) != 0) {
                ++unreadable;
                continue;
            }
            FileValues values;
            fillValues(status, values);
            client_.onEntry(worker, task.tree, values);
            if (values.kind == FileKind::directory)
                local.push_back(FolderTask { folder, task.tree, name });
        }
    }
    if (unreadable > 0)
        state.unreadable.fetch_add(unreadable, std::memory_order_relaxed);
}

void Team::shareWithIdle(std::vector<FolderTask>& local)
{
    if (local.size() < 2 || idleHint_.load(std::memory_order_relaxed) == 0)
        return;
    const auto half = static_cast<std::ptrdiff_t>(local.size() / 2);
    {
        std::lock_guard guard(lock_);
        std::move(local.begin(), local.begin() + half, std::back_inserter(shared_));
    }
    local.erase(local.begin(), local.begin() + half);
    wake_.notify_all();
}

bool Team::takeShared(std::vector<FolderTask>& local)
{
    std::lock_guard guard(lock_);
    if (shared_.empty())
        return false;
    local.push_back(std::move(shared_.front()));
    shared_.pop_front();
    return true;
}

bool Team::waitForShared(std::vector<FolderTask>& local)
{
    std::unique_lock guard(lock_);
    ++idleCount_;
    idleHint_ = idleCount_;
    finishIfAllIdle();
    wake_.wait(guard, [this] { return isFinished_ || isStopped_.load() || !shared_.empty(); });
    --idleCount_;
    idleHint_ = idleCount_;
    if (isFinished_ || isStopped_.load())
        return false;
    local.push_back(std::move(shared_.front()));
    shared_.pop_front();
    return true;
}

// With every worker idle and nothing shared, no folder is left anywhere and
// no tree is left to start: the walk is over. Called with lock_ held.
void Team::finishIfAllIdle()
{
    if (idleCount_ == workerCount_ && shared_.empty()) {
        isFinished_ = true;
        wake_.notify_all();
    }
}

void Team::dropWorker()
{
    std::lock_guard guard(lock_);
    --workerCount_;
    finishIfAllIdle();
}

void Team::fail(std::exception_ptr failure)
{
    std::lock_guard guard(lock_);
    if (!failure_)
        failure_ = failure;
    isStopped_ = true;
    wake_.notify_all();
}

std::vector<SharedTreeCounts> Team::counts() const
{
    std::vector<SharedTreeCounts> counts(treeCount_);
    for (std::size_t index = 0; index < treeCount_; ++index) {
        const TreeState& state = trees_[index];
        counts[index].examined = std::min(state.examined.load(), maximumEntries_);
        counts[index].unreadable = state.unreadable.load();
        counts[index].wasTruncated = state.isTruncated.load();
        counts[index].mountPoints = state.mountPoints.load();
    }
    return counts;
}

} // namespace

std::vector<SharedTreeCounts> walkTreesShared(std::size_t treeCount, int threadCount,
    std::int64_t maximumEntriesPerTree, SharedTreeWalkClient& client)
{
    const int workerCount = std::max(threadCount, 1);
    Team team(treeCount, workerCount, std::max<std::int64_t>(maximumEntriesPerTree, 0), client);
    {
        std::vector<std::jthread> helpers;
        helpers.reserve(static_cast<std::size_t>(workerCount - 1));
        for (int worker = 1; worker < workerCount; ++worker) {
            try {
                helpers.emplace_back([&team, worker] { team.work(worker); });
            } catch (const std::system_error&) {
                // No more threads to be had: the ones running share the rest.
                for (int missing = worker; missing < workerCount; ++missing)
                    team.dropWorker();
                break;
            }
        }
        team.work(0);
    } // the helpers are joined here
    team.rethrowFailure();
    return team.counts();
}

} // namespace vexo
