#pragma once

#include <QString>

#include <array>
#include <optional>

namespace vexo::ui {

// The workspace's five sections, in sidebar order.
enum class Screen { dashboard, clean, analyze, uninstall, history };

inline constexpr std::array<Screen, 5> allScreens {
    Screen::dashboard,
    Screen::clean,
    Screen::analyze,
    Screen::uninstall,
    Screen::history,
};

// "dashboard", "clean", "analyze", "uninstall", "history".
QString rawValue(Screen screen);
// The screen with exactly this raw value (letter case counts); none for any
// other text.
std::optional<Screen> fromRaw(const QString& raw);

// The English keys of the sidebar's texts; screenTitle and screenSummary give
// them looked up.
QString screenTitleKey(Screen screen);
QString screenSummaryKey(Screen screen);
QString screenTitle(Screen screen);
QString screenSummary(Screen screen);
// The symbol before the title in the sidebar.
QString screenSymbol(Screen screen);

} // namespace vexo::ui
