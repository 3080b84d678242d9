/*
 * Checks how an icon name is read from desktop entry text, and which entry file in an app bundle
 * supplies it. The second test adds files to one bundle step by step without removing earlier
 * ones, so each new answer also proves which place comes first.
 */
#include "app/platform/linux/DesktopEntryIcon.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vexo {
namespace {

namespace fs = std::filesystem;

TEST(DesktopEntryIcon, TheIconKeyOfTheDesktopEntryGroupOnly)
{
    struct Case {
        const char* text;
        std::optional<QString> name;
    };
    // Spaces around the key and value and a trailing carriage return are dropped. A translated key
    // does not replace the plain one, and an empty value counts as no icon.
    const Case cases[] = {
        { "[Desktop Entry]\nName=Foo\nIcon=foo-app\n", QStringLiteral("foo-app") },
        { "# comment\n[Desktop Entry]\nIcon = spaced-name \r\n", QStringLiteral("spaced-name") },
        { "[Desktop Entry]\nIcon[de]=localised\nIcon=plain\n", QStringLiteral("plain") },
        { "[Desktop Action New]\nIcon=action\n[Desktop Entry]\nName=Foo\n", std::nullopt },
        { "[Desktop Entry]\nIcon=\n", std::nullopt },
        { "Icon=outside-any-group\n", std::nullopt },
        { "", std::nullopt },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(iconNameOfDesktopEntry(QString::fromUtf8(c.text)), c.name);
    }
}

TEST(DesktopEntryIcon, TheFirstEntryInTheBundleThatNamesAnIcon)
{
    test::TempDir dir;
    const QString bundle = QString::fromStdString(dir.str() + "/Foo.app");
    dir.makeDir("Foo.app/Contents/Resources");
    EXPECT_EQ(desktopEntryIconName(bundle), std::nullopt);

    dir.writeFile("Foo.app/Contents/foo.desktop", "[Desktop Entry]\nIcon=from-contents\n");
    EXPECT_EQ(desktopEntryIconName(bundle), QStringLiteral("from-contents"));
    // Contents/foo.desktop is still there, so Resources takes precedence over it.
    dir.writeFile("Foo.app/Contents/Resources/foo.desktop", "[Desktop Entry]\nIcon=from-resources\n");
    EXPECT_EQ(desktopEntryIconName(bundle), QStringLiteral("from-resources"));
    // In the bundle folder itself, by file name; one without an icon is passed over.
    dir.writeFile("Foo.app/b.desktop", "[Desktop Entry]\nIcon=from-b\n");
    // Sorts before b.desktop and would be chosen if the name alone decided.
    dir.writeFile("Foo.app/a.desktop", "[Desktop Entry]\nName=No icon\n");
    EXPECT_EQ(desktopEntryIconName(bundle), QStringLiteral("from-b"));

    // Links are not followed, and a huge file is no desktop entry.
    test::TempDir other;
    other.writeFile("elsewhere.desktop", "[Desktop Entry]\nIcon=through-a-link\n");
    // The names 0 and 1 sort before b.desktop, so either file would win if it were read.
    fs::create_symlink(other.path() / "elsewhere.desktop", dir.path() / "Foo.app/0.desktop");
    dir.writeFile("Foo.app/1.desktop", "[Desktop Entry]\nIcon=huge\n" + std::string(70 * 1024, '#'));
    EXPECT_EQ(desktopEntryIconName(bundle), QStringLiteral("from-b"));
}

} // namespace
} // namespace vexo
