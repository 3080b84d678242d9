#pragma once

#include "app/platform/RunningApplications.h"

#include <QString>

#include <algorithm>
#include <map>
#include <optional>

namespace vexo {

// The test double: copies the test planted for an application's path (its
// `url`), each ending at a chosen look
// after it was asked to quit (or never), and a record of every request.
// Nothing is signalled. GUI thread only.
class FakeRunningApplications final : public RunningApplications {
public:
    // A copy of the bundle at `bundlePath` that reports itself ended from its
    // `endsAtLook`-th isTerminated() after terminate() (1 is the first look);
    // never when absent. An ended copy is no longer listed.
    RunningCopy add(const QString& bundlePath, std::optional<int> endsAtLook)
    {
        const RunningCopy copy { nextPID_++, 4242 };
        planted_.push_back({ bundlePath, copy, endsAtLook });
        return copy;
    }

    std::vector<RunningCopy> copies(const InstalledApp& app) const override
    {
        ++listings;
        std::vector<RunningCopy> found;
        for (const Planted& planted : planted_) {
            if (planted.bundlePath == QString::fromStdString(app.url) && !hasEnded(planted))
                found.push_back(planted.copy);
        }
        return found;
    }

    void terminate(const RunningCopy& copy) override
    {
        terminated.push_back(copy);
        if (Planted* planted = find(copy))
            planted->isAskedToQuit = true;
    }

    bool isTerminated(const RunningCopy& copy) const override
    {
        ++looks[copy.pid];
        const Planted* planted = find(copy);
        return planted == nullptr || hasEnded(*planted);
    }

    std::chrono::milliseconds checkInterval() const override { return interval; }

    // Tests keep the pause short.
    std::chrono::milliseconds interval { 1 };
    // What was asked, in order.
    std::vector<RunningCopy> terminated;
    mutable int listings = 0;
    mutable std::map<std::int32_t, int> looks;

private:
    struct Planted {
        QString bundlePath;
        RunningCopy copy;
        std::optional<int> endsAtLook;
        bool isAskedToQuit = false;
    };

    bool hasEnded(const Planted& planted) const
    {
        if (!planted.isAskedToQuit || !planted.endsAtLook)
            return false;
        const auto look = looks.find(planted.copy.pid);
        return look != looks.end() && look->second >= *planted.endsAtLook;
    }

    template <typename Self> static auto* find(Self& self, const RunningCopy& copy)
    {
        const auto found = std::find_if(
            self.planted_.begin(), self.planted_.end(), [&](const Planted& planted) { return planted.copy == copy; });
        return found == self.planted_.end() ? nullptr : &*found;
    }
    Planted* find(const RunningCopy& copy) { return find(*this, copy); }
    const Planted* find(const RunningCopy& copy) const { return find(*this, copy); }

    std::vector<Planted> planted_;
    std::int32_t nextPID_ = 5001;
};

} // namespace vexo
