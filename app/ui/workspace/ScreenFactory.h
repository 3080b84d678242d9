#pragma once

#include "app/ui/kit/services/UiServices.h"
#include "app/ui/workspace/Screen.h"

#include <QWidget>

#include <array>
#include <functional>
#include <type_traits>

namespace vexo {
class AppModel;
}

namespace vexo::ui {

// Makes the workspace's screens. The workspace asks for a new screen each
// time one is selected, so its private state starts from its initial values.
// A screen with no maker yet shows a placeholder with its title and summary.
class ScreenFactory {
public:
    using Maker = std::function<QWidget*(AppModel& model, const UiServices& services, QWidget* parent)>;

    void add(Screen screen, Maker maker);
    bool has(Screen screen) const;
    QWidget* make(Screen screen, AppModel& model, const UiServices& services, QWidget* parent) const;

    // The maker of a view class built as View(model, services, parent) or
    // View(model, parent).
    template <typename View> static Maker of()
    {
        return [](AppModel& model, const UiServices& services, QWidget* parent) -> QWidget* {
            if constexpr (std::is_constructible_v<View, AppModel&, const UiServices&, QWidget*>)
                return new View(model, services, parent);
            else
                return new View(model, parent);
        };
    }

private:
    std::array<Maker, allScreens.size()> makers_;
};

// The program's screens. A screen joins the workspace with one line in
// StandardScreens.cpp.
ScreenFactory standardScreens();

} // namespace vexo::ui
