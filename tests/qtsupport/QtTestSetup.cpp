#include "QtTestSetup.h"

#include <QByteArray>
#include <QLocale>

#include <filesystem>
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
    // Without one, Qt makes /tmp/runtime-<user> and leaves it there; it wants
    // the folder private.
    const std::filesystem::path runtime = dir_.makeDir("runtime");
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(runtime.string()));
}

void useTestFonts() { qputenv("FONTCONFIG_FILE", QByteArrayLiteral(VEXO_TEST_FONT_CONFIG)); }

} // namespace vexo::test
