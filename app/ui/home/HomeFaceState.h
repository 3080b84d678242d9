#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace vexo::ui {

// The model's values the home face draws from, gathered in one place so the
// face and its rules never reach into the model themselves.
struct HomeFaceState {
    // The current clean-flow run: 0 to 1, the target being processed, the
    // bytes found or freed so far.
    double cleanProgress = 0;
    std::optional<QString> cleanStageName;
    qint64 cleanRunningBytes = 0;
    std::optional<QString> spaceNotYetReturnedReason;
    // Every selected target is a safe user target other than the Trash
    // (see selectionIsSafe).
    bool isSelectionSafe = true;
    std::optional<qint64> freeSpaceBytes;
    std::optional<qint64> capacityBytes;
    std::optional<double> memoryUsedPercent;
    std::optional<qint64> memoryTotalBytes;
    qint64 totalFreedBytes = 0;
    std::optional<qint64> trashBytes;
    bool canEmptyTrash = false;
    // Any run, also one started in the workspace.
    bool isRunning = false;
    bool hasFullDiskAccess = false;

    bool operator==(const HomeFaceState&) const = default;
};

} // namespace vexo::ui
