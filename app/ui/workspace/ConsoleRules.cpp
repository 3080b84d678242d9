#include "app/ui/workspace/ConsoleRules.h"

#include "app/model/Texts.h"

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

QString lineSpokenText(LogLine::Kind kind, const QString& text)
{
    switch (kind) {
    case LogLine::Kind::warning:
        return translated("Warning") + QStringLiteral(", ") + text;
    case LogLine::Kind::error:
        return translated("Error") + QStringLiteral(", ") + text;
    default:
        return text;
    }
}

} // namespace vexo::ui
