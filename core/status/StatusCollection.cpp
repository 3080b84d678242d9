/*
 * Gathers one status snapshot: it samples processor, processes and network, pauses, samples them
 * again and turns the differences into rates. The remaining figures are read once afterwards, and
 * the alerts and the health judgement come last because they work on what is already filled in.
 * The size of the Trash is measured by a bounded walk over two folders. A pass can run on the
 * calling thread or on one of its own and shares no state with other passes.
 */
#include "core/status/EngineSystemStatus.h"

#include "core/platform/TrashLocation.h"

#include <cerrno>
#include <cmath>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace vexo::EngineSystemStatus {

namespace {

// Deeper folders are not entered, so a pathological tree cannot use up the
// process's descriptors.
constexpr std::size_t trashDepthLimit = 128;

// One walk is handed through both Trash folders, so the entry limit and the byte sum apply to them
// together.
struct TrashWalk {
    std::size_t maximumEntries = 0;
    std::uint64_t bytes = 0;
    std::size_t examined = 0;
};

// Missing and unreadable are kept apart because a missing folder counts as empty, while an
// unreadable one can leave the size unknown.
enum class TrashFolder { listed, missing, unreadable };

// Adds the allocated bytes of the regular files under `folder`, depth first,
// leaving out hidden entries and never following links. Errors inside the
// walk are passed over; only the folder itself decides how it was seen.
TrashFolder measureTrashFolder(const std::string& folder, TrashWalk& walk)
{
    const int top = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (top < 0) {
        // The error number is read right after the failed open, before another call can change it.
        return errno == ENOENT ? TrashFolder::missing : TrashFolder::unreadable;
    }
    // On success the stream owns the descriptor and closedir releases both. On failure the
    // descriptor is still ours to close.
    DIR* first = ::fdopendir(top);
    if (first == nullptr) {
        ::close(top);
        return TrashFolder::unreadable;
    }
    // The open folders from the top down to the current one. An explicit stack replaces recursion,
    // and a parent goes on where it stopped once its child is popped.
    std::vector<DIR*> stack { first };
    while (!stack.empty()) {
        DIR* current = stack.back();
        const dirent* entry = ::readdir(current);
        if (entry == nullptr) {
            ::closedir(current);
            stack.pop_back();
            continue;
        }
        // This also drops "." and "..", without which the walk would enter the same folder again
        // or climb out of the Trash. Hidden entries do not use up the limit.
        if (entry->d_name[0] == '.') {
            continue;
        }
        // Leaves the whole walk and not just this folder; the streams still open are closed after
        // the loop.
        if (walk.examined >= walk.maximumEntries) {
            break;
        }
        ++walk.examined;
        struct stat info = {};
        if (::fstatat(::dirfd(current), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) {
            continue;
        }
        if (S_ISREG(info.st_mode)) {
            // The block count is in units of 512 bytes whatever the file system's block size, so 8
            // blocks are 4096 bytes. A sparse file counts with what it occupies, not with its
            // length.
            walk.bytes += static_cast<std::uint64_t>(info.st_blocks) * 512;
        } else if (S_ISDIR(info.st_mode) && stack.size() < trashDepthLimit) {
            // Opened relative to the parent's descriptor. If the entry was swapped for a link
            // since it was examined, O_NOFOLLOW makes the open fail and the entry is passed over.
            const int child
                = ::openat(::dirfd(current), entry->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (child < 0) {
                continue;
            }
            if (DIR* listing = ::fdopendir(child)) {
                stack.push_back(listing);
            } else {
                ::close(child);
            }
        }
    }
    for (DIR* listing : stack) {
        ::closedir(listing);
    }
    return TrashFolder::listed;
}

} // namespace

std::optional<std::uint64_t> trashSize(const std::string& home, std::size_t maximumEntries, const std::string& dataHome)
{
    // The home's ".Trash" and the freedesktop Trash's files/ folder: the same
    // folders the "trash" cleanup target empties.
    // A Trash that was never made holds nothing; only one that is there and
    // cannot be read leaves the size unknown.
    TrashWalk walk;
    walk.maximumEntries = maximumEntries;
    bool isListed = false;
    bool isUnreadable = false;
    for (const auto& folder : { home + "/.Trash", freedesktopTrashFolder(home, dataHome) + "/files" }) {
        const TrashFolder seen = measureTrashFolder(folder, walk);
        isListed = isListed || seen == TrashFolder::listed;
        isUnreadable = isUnreadable || seen == TrashFolder::unreadable;
    }
    // One listed folder is enough for a figure, and two missing ones give 0. The size is absent
    // when none was listed and at least one was unreadable.
    return isListed || !isUnreadable ? std::optional<std::uint64_t>(walk.bytes) : std::nullopt;
}

SystemStatus collectNow(const std::string& home, const CollectionOptions& options)
{
    const std::string& root = options.root;
    const auto clock = [&] { return options.clock ? options.clock() : std::chrono::steady_clock::now(); };
    const auto sampleNetwork = [&] { return options.sampleNetwork ? options.sampleNetwork() : networkSample(); };

    const auto startDate = options.now ? options.now() : std::chrono::system_clock::now();
    // Taken before the first samples and compared after the second ones, so the interval includes
    // the time the sampling takes.
    const auto start = clock();
    const auto firstCPU = cpuSample(root);
    const auto firstProcesses = processSample(root);
    const auto firstNetwork = sampleNetwork();

    if (options.wait) {
        options.wait(samplingPause);
    } else {
        std::this_thread::sleep_for(samplingPause);
    }

    const auto secondCPU = cpuSample(root);
    auto secondTable = processTable(root);
    // Only the samples are moved out; the counts in the table are still read further down.
    const auto secondProcesses = secondTable ? std::move(secondTable->samples) : std::vector<ProcessSample> {};
    const auto secondNetwork = sampleNetwork();
    // The measured time is used and not the nominal pause: if sampling stretches 0.4 s to 0.5 s,
    // dividing by 0.4 would make the rates a quarter too high.
    const double elapsed = std::chrono::duration<double>(clock() - start).count();

    SystemStatus status;
    status.collectedAt = options.texts.date(startDate);
    status.processCollectedAt = status.collectedAt;
    status.processStale = false;
    status.host = hostName(root);
    status.platform = platformDescription(root);
    if (const auto uptime = uptimeSeconds(root)) {
        // Whole seconds, rounded down: 90.7 becomes 90. The text is made from the unrounded value.
        status.uptimeSeconds = static_cast<std::uint64_t>(std::floor(*uptime));
        status.uptime = durationText(*uptime);
    }
    if (secondTable) {
        status.procs = static_cast<std::uint64_t>(secondTable->counts.total);
        status.zombieCount = secondTable->counts.zombies;
    }

    // Read once and used for both the hardware and the disks, so the two describe the same list of
    // volumes.
    const auto mounted = volumes(root);
    status.hardware = hardwareDescription(mounted, options.texts, root);
    status.cpu = cpuDescription(firstCPU, secondCPU, root);
    status.memory = memoryDescription(options.texts, root);
    status.disks = volumeDescriptions(mounted);
    status.trashSize = trashSize(home, trashEntryLimit, options.dataHome);
    status.network = networkDescriptions(firstNetwork, secondNetwork, elapsed);
    if (auto battery = batterySnapshot(root)) {
        status.batteries = std::vector { std::move(*battery) };
    }
    status.thermal = thermalDescription(thermalSample(root));
    status.sensors = thermalSensors(thermalState(root));

    // Needs the processor figures set above, as their usage is read here. The alerts below in turn
    // need this list.
    status.topProcesses = processDescriptions(
        firstProcesses, secondProcesses, status.cpu->usage, elapsed, clockTicksPerSecond(), physicalMemoryBytes(root));
    status.processAlerts = processAlerts(*status.topProcesses, options.ownPID.value_or(::getpid()), options.texts);

    // The thermal state is read again: the judgement is about this moment.
    const auto health = healthAssessment(status, thermalState(root), options.texts);
    status.healthScore = health.score;
    status.healthScoreMessage = health.message;
    return status;
}

// Both arguments are moved into the task, so the caller's strings need not outlive the call. The
// future should be kept until the result is wanted, since one made by std::async waits for its
// thread when destroyed.
std::future<SystemStatus> collect(std::string home, CollectionOptions options)
{
    return std::async(std::launch::async,
        [home = std::move(home), options = std::move(options)] { return collectNow(home, options); });
}

} // namespace vexo::EngineSystemStatus
