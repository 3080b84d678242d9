#include "ui/harness/UiTest.h"

#include "app/ui/kit/style/Theme.h"
#include "app/ui/kit/widgets/ElidingLabel.h"
#include "app/ui/kit/widgets/RowPainting.h"
#include "app/ui/kit/widgets/ShrinkingLabel.h"
#include "app/ui/kit/widgets/TextLabel.h"

#include <QPainter>

namespace vexo::uitest {
namespace {

using namespace ui;

// Underscores, descenders and accents: what a clipped line loses first. The
// glyphs reach a pixel past the font's ascent and descent at small sizes.
const QString sample = QStringLiteral("_gjpqy ÅÉ Crashy_2026");

// The first and last rows that carry ink: the top of the accents and the
// bottom of the underscore and descenders.
std::pair<int, int> inkRows(const QImage& image)
{
    int first = -1;
    int last = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 160) {
                if (first < 0)
                    first = y;
                last = y;
                break;
            }
        }
    }
    return { first, last };
}

QImage blank()
{
    QImage image(320, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// The text drawn at a baseline with nothing to clip it.
QImage freeText(const QFont& font, int baseline)
{
    QImage image = blank();
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPoint(4, baseline), sample);
    return image;
}

std::vector<QFont> rowFonts()
{
    return { styleFont(TextStyle::caption2, QFont::Normal, FontDesign::monospaced),
        styleFont(TextStyle::caption, QFont::Normal, FontDesign::monospaced), styleFont(TextStyle::body),
        styleFont(TextStyle::caption), styleFont(TextStyle::callout, QFont::Normal, FontDesign::monospaced) };
}

TEST(TextClippingTest, APaintedRowLineKeepsEveryGlyphWhole)
{
    for (const QFont& font : rowFonts()) {
        SCOPED_TRACE(font.toString().toStdString());
        const QFontMetrics metrics(font);
        const int top = 20;
        const int baseline = top + metrics.ascent();
        QImage line = blank();
        {
            QPainter painter(&line);
            paintTextLine(painter, QRect(4, top, 300, rowLineHeight(font)), sample, font, Qt::black);
        }
        const QImage whole = freeText(font, baseline);
        EXPECT_GT(inkRows(whole).second, baseline);
        EXPECT_EQ(inkRows(line), inkRows(whole));
    }
}

// Each kind of label at its own size: the text's ink is as tall as the same
// text drawn with nothing to clip it.
TEST_F(UiTest, LabelsKeepEveryGlyphWhole)
{
    for (const QFont& font : rowFonts()) {
        SCOPED_TRACE(font.toString().toStdString());
        const QImage whole = freeText(font, 30);
        const auto [wholeTop, wholeBottom] = inkRows(whole);
        ASSERT_GT(wholeBottom, 30);

        ElidingLabel eliding(sample, TextStyle::body, ThemeColor::primary);
        TextLabel text(sample, TextStyle::body, ThemeColor::primary);
        ShrinkingLabel shrinking(sample, font);
        for (QWidget* label : std::initializer_list<QWidget*> { &eliding, &text, &shrinking }) {
            SCOPED_TRACE(label->metaObject()->className());
            label->setFont(font);
            label->resize(label->sizeHint().width() + 20, label->sizeHint().height());
            label->setAutoFillBackground(true);
            QPalette palette = label->palette();
            palette.setColor(QPalette::Window, Qt::white);
            label->setPalette(palette);
            const auto [top, bottom] = inkRows(label->grab().toImage());
            EXPECT_EQ(bottom - top, wholeBottom - wholeTop);
        }
    }
}

} // namespace
} // namespace vexo::uitest
