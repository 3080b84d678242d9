#pragma once

#include "app/ui/kit/motion/AnimationClock.h"
#include "app/ui/kit/services/FileDialogs.h"

#include <memory>

namespace vexo::ui {

// What the screens use besides the model: the file panels, the clock that
// animations read and whether motion is reduced. The shell makes the real
// set; tests make one with a fake panel, a frozen clock and motion reduced.
class UiServices {
public:
    UiServices(std::shared_ptr<FileDialogs> fileDialogs, std::shared_ptr<const AnimationClock> clock,
        bool reducesMotion)
        : fileDialogs_(std::move(fileDialogs))
        , clock_(std::move(clock))
        , reducesMotion_(reducesMotion)
    {
    }

    // The desktop's panels and the real clock.
    static UiServices system(bool reducesMotion)
    {
        return { std::make_shared<SystemFileDialogs>(), std::make_shared<SystemAnimationClock>(), reducesMotion };
    }

    FileDialogs& fileDialogs() const { return *fileDialogs_; }
    const AnimationClock& clock() const { return *clock_; }
    bool reducesMotion() const { return reducesMotion_; }

private:
    std::shared_ptr<FileDialogs> fileDialogs_;
    std::shared_ptr<const AnimationClock> clock_;
    bool reducesMotion_;
};

} // namespace vexo::ui
