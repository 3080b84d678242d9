#include "app/ui/workspace/ConsoleRules.h"

namespace vexo::ui {

bool lineMatchesFilter(const QString& text, const QString& filter)
{
    return filter.isEmpty() || text.contains(filter, Qt::CaseInsensitive);
}

LogLineLook logLineLook(LogLine::Kind kind)
{
    switch (kind) {
    case LogLine::Kind::command:
        return { ThemeColor::accent, QFont::Medium };
    case LogLine::Kind::output:
        return { ThemeColor::primary, QFont::Normal };
    case LogLine::Kind::success:
        return { ThemeColor::green, QFont::Normal };
    case LogLine::Kind::warning:
        return { ThemeColor::orange, QFont::Normal };
    case LogLine::Kind::error:
        return { ThemeColor::red, QFont::Normal };
    case LogLine::Kind::notice:
        return { ThemeColor::primary, QFont::Medium };
    }
    return { ThemeColor::primary, QFont::Normal };
}

} // namespace vexo::ui
