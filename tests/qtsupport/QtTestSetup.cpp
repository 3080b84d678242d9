#include "QtTestSetup.h"

#include <QByteArray>
#include <QLocale>

#include <utility>

namespace vexo::test {

void prepareQtTests()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

ProgramHome::ProgramHome()
{
    const std::pair<const char*, const char*> folders[] = { { "HOME", "home" },
        { "XDG_CONFIG_HOME", "home/.config" }, { "XDG_CACHE_HOME", "home/.cache" },
        { "XDG_DATA_HOME", "home/.local/share" }, { "XDG_STATE_HOME", "home/.local/state" } };
    for (const auto& [variable, folder] : folders)
        qputenv(variable, QByteArray::fromStdString(dir_.makeDir(folder).string()));
}

void useTestFonts() { qputenv("FONTCONFIG_FILE", QByteArrayLiteral(VEXO_TEST_FONT_CONFIG)); }

} // namespace vexo::test
