#include "ui/harness/Pixels.h"
#include "ui/harness/UiTest.h"

#include "doubles/FakeAppIcons.h"
#include "app/platform/linux/gui/DesktopAppIcons.h"
#include "app/ui/kit/widgets/AppIconView.h"
#include "support/TempDir.h"

#include <QIcon>
#include <QImage>
#include <QPainter>

namespace vexo::uitest {
namespace {

// A one-icon theme in a temporary folder, the desktop's theme until the test ends.
class FixtureIconTheme {
public:
    FixtureIconTheme()
        : searchPaths_(QIcon::themeSearchPaths())
        , themeName_(QIcon::themeName())
    {
        dir_.writeFile("icons/vexo-fixture/index.theme",
            "[Icon Theme]\nName=vexo-fixture\nDirectories=48x48/apps\n\n[48x48/apps]\nSize=48\nType=Fixed\n");
        QImage red(48, 48, QImage::Format_ARGB32);
        red.fill(Qt::red);
        const auto file = dir_.writeFile("icons/vexo-fixture/48x48/apps/vexo-fixture-app.png");
        red.save(QString::fromStdString(file.string()));
        QIcon::setThemeSearchPaths({ QString::fromStdString(dir_.str() + "/icons") });
        QIcon::setThemeName(QStringLiteral("vexo-fixture"));
    }
    ~FixtureIconTheme()
    {
        QIcon::setThemeSearchPaths(searchPaths_);
        QIcon::setThemeName(themeName_);
    }
    FixtureIconTheme(const FixtureIconTheme&) = delete;
    FixtureIconTheme& operator=(const FixtureIconTheme&) = delete;

    const test::TempDir& dir() const { return dir_; }

private:
    test::TempDir dir_;
    QStringList searchPaths_;
    QString themeName_;
};

// The view drawn over nothing, so what it leaves out stays transparent.
QImage drawn(QWidget& view)
{
    QImage image(view.sizeHint(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    view.resize(view.sizeHint());
    view.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

QColor centreOf(const QIcon& icon)
{
    return icon.pixmap(48, 48).toImage().pixelColor(24, 24);
}

InstalledApp appAt(const std::string& path, InstalledApp::Kind kind = InstalledApp::Kind::bundle,
    std::optional<std::string> icon = std::nullopt)
{
    InstalledApp app;
    app.url = path;
    app.name = "Some App";
    app.kind = kind;
    app.icon = std::move(icon);
    return app;
}

TEST(DesktopAppIconsTest, TheThemeIconADesktopEntryInTheBundleNames)
{
    FixtureIconTheme theme;
    theme.dir().writeFile("Named.app/Contents/Resources/named.desktop", "[Desktop Entry]\nIcon=vexo-fixture-app\n");
    theme.dir().writeFile("Unknown.app/named.desktop", "[Desktop Entry]\nIcon=not-in-any-theme\n");
    theme.dir().makeDir("Plain.app/Contents");
    const DesktopAppIcons icons;

    const InstalledApp named = appAt(theme.dir().str() + "/Named.app");
    ASSERT_FALSE(icons.icon(named).isNull());
    EXPECT_TRUE(isNear(centreOf(icons.icon(named)), Qt::red));
    QImage image(48, 48, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    EXPECT_TRUE(icons.paintIcon(painter, QRectF(0, 0, 48, 48), named, true));
    painter.end();
    EXPECT_TRUE(isNear(image.pixelColor(24, 24), Qt::red));
    // Otherwise whatever the file-icon provider has for a folder, never the theme's app icon.
    for (const char* bundle : { "/Unknown.app", "/Plain.app" }) {
        const QIcon other = icons.icon(appAt(theme.dir().str() + bundle));
        EXPECT_TRUE(other.isNull() || !isNear(centreOf(other), Qt::red)) << bundle;
    }
}

TEST(DesktopAppIconsTest, TheIconADesktopEntryNamesByThemeNameOrFile)
{
    FixtureIconTheme theme;
    QImage blue(32, 32, QImage::Format_ARGB32);
    blue.fill(Qt::blue);
    const auto file = theme.dir().writeFile("opt/foo/foo.png");
    blue.save(QString::fromStdString(file.string()));
    theme.dir().writeFile("Foo.AppImage", "x");
    const DesktopAppIcons icons;
    const std::string appImage = theme.dir().str() + "/Foo.AppImage";

    const QIcon themed = icons.icon(appAt(appImage, InstalledApp::Kind::appImage, "vexo-fixture-app"));
    EXPECT_TRUE(isNear(centreOf(themed), Qt::red));
    const QIcon fromFile = icons.icon(appAt(appImage, InstalledApp::Kind::homeInstall, file.string()));
    EXPECT_TRUE(isNear(centreOf(fromFile), Qt::blue));
    // A name the theme lacks and a file that is not there fall back to the
    // file-icon provider, never to another application's picture.
    for (const std::string& missing : { std::string("not-in-any-theme"), theme.dir().str() + "/gone.png" }) {
        const QIcon other = icons.icon(appAt(appImage, InstalledApp::Kind::appImage, missing));
        EXPECT_TRUE(other.isNull() || (!isNear(centreOf(other), Qt::red) && !isNear(centreOf(other), Qt::blue)))
            << missing;
    }
}

TEST(AppIconViewTest, DrawsTheDesktopPictureElseTheGenericTile)
{
    FakeAppIcons icons;
    icons.planted.insert(QStringLiteral("/Applications/Red.app"), Qt::red);

    InstalledApp red = appAt("/Applications/Red.app");
    red.name = "Red";
    InstalledApp plain = appAt("/Applications/Plain.app");
    plain.name = "plain";
    ui::AppIconView withIcon(icons, red, 48);
    ui::AppIconView withoutIcon(icons, plain, 48);
    const QImage shown = drawn(withIcon);
    const QImage tile = drawn(withoutIcon);
    EXPECT_EQ(icons.asked,
        (QStringList { QStringLiteral("/Applications/Red.app"), QStringLiteral("/Applications/Plain.app") }));

    EXPECT_TRUE(isNear(shown.pixelColor(24, 24), Qt::red));
    EXPECT_TRUE(isNear(shown.pixelColor(1, 1), Qt::red));
    // The tile: transparent in its margin, the accent near its top edge.
    EXPECT_EQ(tile.pixelColor(1, 1).alpha(), 0);
    const QColor accent = ui::themeColor(ui::ThemeColor::accent, withoutIcon.palette());
    EXPECT_TRUE(isNear(tile.pixelColor(24, 5), accent.lighter(125), 24));
}

} // namespace
} // namespace vexo::uitest
