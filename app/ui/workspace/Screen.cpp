/*
 * Keeps the fixed strings of each screen in one table, which the public functions read one field
 * at a time. Raw values and symbols are Latin-1 identifiers, while titles and summaries are UTF-8
 * keys for translation. A title can differ from its raw value, as "Overview" does from
 * "dashboard".
 */
#include "app/ui/workspace/Screen.h"

#include "app/model/Texts.h"

namespace vexo::ui {
namespace {

struct ScreenTexts {
    const char* raw;
    const char* title;
    const char* summary;
    const char* symbol;
};

ScreenTexts texts(Screen screen)
{
    switch (screen) {
    case Screen::dashboard:
        return { "dashboard", "Overview", "System health and free space", "gauge.medium" };
    case Screen::clean:
        return { "clean", "Clean", "Remove caches, logs and leftovers", "sparkles" };
    case Screen::analyze:
        return { "analyze", "Storage", "See what is using your disk", "externaldrive" };
    case Screen::uninstall:
        return { "uninstall", "Applications", "Remove apps together with their files", "shippingbox" };
    case Screen::history:
        return { "history", "History", "What the cleaner has already done", "clock.arrow.circlepath" };
    }
    // Reached only by a value outside the enum. The call cannot recurse further, because dashboard
    // has its own case.
    return texts(Screen::dashboard);
}

} // namespace

QString rawValue(Screen screen) { return QString::fromLatin1(texts(screen).raw); }

std::optional<Screen> fromRaw(const QString& raw)
{
    // Searching the same table makes this the inverse of rawValue for the screens listed in
    // allScreens.
    for (Screen screen : allScreens) {
        if (raw == QLatin1String(texts(screen).raw))
            return screen;
    }
    return std::nullopt;
}

QString screenTitleKey(Screen screen) { return QString::fromUtf8(texts(screen).title); }

QString screenSummaryKey(Screen screen) { return QString::fromUtf8(texts(screen).summary); }

QString screenTitle(Screen screen) { return translated(texts(screen).title); }

QString screenSummary(Screen screen) { return translated(texts(screen).summary); }

QString screenSymbol(Screen screen) { return QString::fromLatin1(texts(screen).symbol); }

} // namespace vexo::ui
