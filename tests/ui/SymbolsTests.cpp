#include "ui/harness/UiTest.h"

#include "app/ui/kit/Symbols.h"

#include <QPixmap>

#include <map>
#include <set>

namespace vexo::uitest {
namespace {

using namespace ui;

// Every symbol name the screens place.
const char* const screenSymbols[] = {
    "app.dashed", "arrow.clockwise", "arrow.down.to.line", "arrow.up.right.square", "battery.75percent",
    "chart.bar.doc.horizontal", "checklist", "checkmark.circle", "checkmark.circle.fill", "checkmark.seal.fill",
    "checkmark.shield", "chevron.backward", "chevron.down", "chevron.left", "chevron.right", "chevron.up.chevron.down",
    "circle",
    "circle.dashed", "clock", "clock.arrow.circlepath", "cpu", "desktopcomputer", "doc", "doc.badge.ellipsis",
    "doc.on.doc", "doc.text.magnifyingglass", "exclamationmark.circle.fill", "exclamationmark.triangle",
    "exclamationmark.triangle.fill", "externaldrive", "externaldrive.badge.questionmark",
    "externaldrive.connected.to.line.below", "eye", "folder", "folder.badge.questionmark", "gauge.medium",
    "gearshape.2", "hammer", "heart.text.square", "hourglass", "info.circle", "info.circle.fill", "internaldrive",
    "internaldrive.fill", "list.bullet.indent", "list.number", "lock.shield", "magnifyingglass", "memorychip",
    "memorychip.fill", "minus.circle", "network", "rectangle.bottomthird.inset.filled", "safari", "shippingbox",
    "shippingbox.fill", "slider.horizontal.3", "sparkles", "square.and.arrow.down", "sum", "terminal",
    "thermometer.medium", "trash", "trash.fill", "trash.slash", "xmark.circle",
};

int paintedPixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) > 64 ? 1 : 0;
    return count;
}

TEST(SymbolsTest, EveryNameTheScreensUseHasADrawing)
{
    for (const char* name : screenSymbols)
        EXPECT_TRUE(isKnownSymbol(QLatin1String(name))) << name;
    EXPECT_EQ(symbolNames().size(), static_cast<qsizetype>(std::size(screenSymbols)));
}

TEST(SymbolsTest, EveryNameDrawsAVisibleImageOfItsOwn)
{
    std::map<QByteArray, QString> drawings;
    for (const QString& name : symbolNames()) {
        SCOPED_TRACE(name.toStdString());
        for (int size : { 16, 32 }) {
            const QImage image = symbolImage(name, size, Qt::black);
            ASSERT_EQ(image.size(), QSize(size, size));
            // Visible, yet not a filled square.
            EXPECT_GT(paintedPixels(image), size * size / 25);
            EXPECT_LT(paintedPixels(image), size * size * 3 / 4);
        }
        const QImage large = symbolImage(name, 48, Qt::black);
        const QByteArray pixels(reinterpret_cast<const char*>(large.constBits()), large.sizeInBytes());
        const auto [existing, isNew] = drawings.emplace(pixels, name);
        // Only the two names for the same back chevron share a drawing.
        if (!isNew) {
            EXPECT_EQ(std::set<QString>({ existing->second, name }),
                std::set<QString>({ QStringLiteral("chevron.backward"), QStringLiteral("chevron.left") }));
        }
    }
}

TEST(SymbolsTest, AnUnknownNameDrawsADashedCircle)
{
    EXPECT_FALSE(isKnownSymbol(QStringLiteral("no.such.symbol")));
    EXPECT_EQ(symbolImage(QStringLiteral("no.such.symbol"), 24, Qt::black),
        symbolImage(QStringLiteral("circle.dashed"), 24, Qt::black));
}

TEST(SymbolsTest, DrawingsUseTheGivenColourAndPixelRatio)
{
    const QImage red = symbolImage(QStringLiteral("checkmark.circle.fill"), 20, Qt::red, 2);
    EXPECT_EQ(red.size(), QSize(40, 40));
    EXPECT_EQ(red.devicePixelRatio(), 2);
    const QColor centre = red.pixelColor(10, 20); // inside the disc, left of the check
    EXPECT_EQ(centre.red(), 255);
    EXPECT_EQ(centre.green(), 0);
}

TEST_F(UiTest, SymbolIconsFollowTheApplicationPaletteAndFadeWhenDisabled)
{
    const QIcon icon = symbolIcon(QStringLiteral("circle"), ThemeColor::primary);
    const auto strongestAlpha = [](const QImage& image) {
        int strongest = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                strongest = std::max(strongest, qAlpha(image.pixel(x, y)));
        return strongest;
    };
    const QImage normal = icon.pixmap(24, QIcon::Normal).toImage();
    const QImage disabled = icon.pixmap(24, QIcon::Disabled).toImage();
    EXPECT_GT(strongestAlpha(normal), 2 * strongestAlpha(disabled));

    const auto strongestPixel = [](const QImage& image) {
        QColor strongest(Qt::transparent);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y).alpha() > strongest.alpha())
                    strongest = image.pixelColor(x, y);
        return strongest;
    };
    EXPECT_LT(strongestPixel(normal).lightness(), 80);
    ScopedAppearance dark(Appearance::dark);
    EXPECT_GT(strongestPixel(icon.pixmap(24).toImage()).lightness(), 180);
}

} // namespace
} // namespace vexo::uitest
