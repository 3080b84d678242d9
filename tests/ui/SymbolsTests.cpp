#include "ui/harness/UiTest.h"

#include "app/ui/kit/symbols/Symbols.h"
#include "support/SourceLiterals.h"

#include <QPixmap>
#include <QRegularExpression>

#include <filesystem>
#include <map>
#include <set>

namespace vexo::uitest {
namespace {

using namespace ui;

// The string literals of the program's sources outside the drawings
// themselves: the names the screens place are among them.
const std::set<QString>& sourceTexts()
{
    static const std::set<QString> texts = [] {
        std::set<QString> result;
        for (const test::SourceLiteral& literal : test::sourceLiteralsUnder(std::filesystem::path(VEXO_SOURCE_DIR) / "app")) {
            if (!literal.file.filename().string().starts_with("Symbols"))
                result.insert(QString::fromStdString(literal.text));
        }
        return result;
    }();
    return texts;
}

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
    // A symbol's name is dotted words whose first one names its family
    // ("trash.fill", "chevron.down"); a dotted text in the sources that starts
    // with a family's word is taken as one. Object names start with their
    // screen's name instead ("clean.header"), which no family has.
    std::set<QString> families;
    for (const QString& name : symbolNames())
        families.insert(name.section(QLatin1Char('.'), 0, 0));
    const QRegularExpression dottedWords(QStringLiteral("^[a-z][a-z0-9]*(\\.[a-z0-9]+)+$"));
    int placed = 0;
    for (const QString& text : sourceTexts()) {
        if (!dottedWords.match(text).hasMatch() || !families.contains(text.section(QLatin1Char('.'), 0, 0)))
            continue;
        ++placed;
        EXPECT_TRUE(isKnownSymbol(text)) << text.toStdString();
    }
    // The sweep saw the names it is about.
    EXPECT_GT(placed, symbolNames().size() / 2);
}

TEST(SymbolsTest, EveryDrawingIsPlacedSomewhere)
{
    for (const QString& name : symbolNames())
        EXPECT_TRUE(sourceTexts().contains(name)) << name.toStdString();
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
