#pragma once

#include "app/platform/SnapshotProbe.h"

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace vexo {

// Asks the backup tool for the local snapshots of the startup volume
// (`/usr/bin/tmutil listlocalsnapshots /`). This system has no such tool, so
// the launch fails and the answer is no; a tool that hangs is killed after
// the time limit and the answer is no as well.
class ToolSnapshotProbe final : public SnapshotProbe {
public:
    static constexpr std::chrono::milliseconds defaultLimit { 30000 };

    // Tests point it at a script of their own and a short limit.
    explicit ToolSnapshotProbe(std::string tool = "/usr/bin/tmutil",
        std::vector<std::string> arguments = { "listlocalsnapshots", "/" },
        std::chrono::milliseconds limit = defaultLimit);

    // Blocks the calling thread for at most the limit (plus the moment a kill
    // takes). Standard error is read and thrown away.
    bool hasLocalSnapshots() const override;

    // The tool's answer from its standard output: output that is not UTF-8
    // says no, otherwise yes exactly when it names a Time Machine snapshot.
    static bool mentionsSnapshots(std::string_view output);

private:
    std::string tool_;
    std::vector<std::string> arguments_;
    std::chrono::milliseconds limit_;
};

} // namespace vexo
