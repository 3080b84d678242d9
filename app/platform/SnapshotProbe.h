#pragma once

namespace vexo {

// Whether local backup snapshots will hold freed space back for a while. The
// question may take long: callers ask on a worker thread, never on the GUI
// thread. Any thread.
class SnapshotProbe {
public:
    virtual ~SnapshotProbe() = default;
    virtual bool hasLocalSnapshots() const = 0;
};

} // namespace vexo
