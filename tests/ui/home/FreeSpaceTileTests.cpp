/*
 * Checks that the free space tile tells one story in words, paint and accessible text. Each case
 * sets a new answer on the fixture's volumes, refreshes the model and lets posted events carry the
 * figure into the view. The bar is measured from its grabbed pixels, while the accessible texts
 * are read through Qt's accessibility interface.
 */
#include "ui/harness/Pixels.h"
#include "ui/harness/UiTest.h"

#include "app/model/AppModel.h"
#include "app/ui/home/ContentView.h"
#include "app/ui/home/HomeFace.h"
#include "app/ui/home/StatCard.h"
#include "app/ui/kit/text/ByteTexts.h"
#include "app/ui/kit/widgets/LinearProgress.h"
#include "qtsupport/EventLoop.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QTest>

namespace vexo::uitest {
namespace {

using namespace ui;

// The share of the bar's width painted in its tint, along its middle row.
double paintedShare(LinearProgress& bar, const QColor& tint)
{
    // One row is enough because the fill runs horizontally. The tolerance of 24 in the colour
    // match lets slightly blended pixels count as tint.
    const QImage image = bar.grab().toImage();
    const int row = image.height() / 2;
    int painted = 0;
    for (int x = 0; x < image.width(); ++x) {
        if (isNear(image.pixelColor(x, row), tint, 24))
            ++painted;
    }
    return static_cast<double>(painted) / image.width();
}

class FreeSpaceTileTest : public UiTest { };

TEST_F(FreeSpaceTileTest, TheBarAndWhatAScreenReaderHearsAreTheSameFigure)
{
    // 19 GB free of 100 GB: 81 % of the disk is used.
    fixture.volumes->setAnswer(VolumeCapacities { 19'000'000'000, 100'000'000'000 });
    model().refreshCapacities();
    ContentView view(model(), services());
    view.resize(1000, 760);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));

    StatCard* tile = view.home()->freeSpaceTile();
    auto* bar = tile->findChild<LinearProgress*>();
    ASSERT_NE(bar, nullptr);
    const QColor tint = themeColor(ThemeColor::blue, bar->palette());

    const struct {
        qint64 free;
        double used;
        const char* said;
    } cases[] = {
        { 19'000'000'000, 0.81, "81% used" },
        { 60'000'000'000, 0.40, "40% used" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        // The order matters: the refresh reads the answer set just before it, and the tile is
        // checked only after the posted events have been handled.
        fixture.volumes->setAnswer(VolumeCapacities { c.free, 100'000'000'000 });
        model().refreshCapacities();
        test::processPostedEvents();
        EXPECT_EQ(tile->shownValue(), standardByteText(c.free)) << "the figure in words is the free space";

        // The bar draws the used part, so 60 GB free of 100 GB must paint 0.40 of the width. The
        // margin of 0.03 leaves room for antialiased or rounded ends.
        EXPECT_NEAR(paintedShare(*bar, tint), c.used, 0.03) << "drawn: the used share";
        QAccessibleInterface* read = QAccessible::queryAccessibleInterface(bar);
        ASSERT_NE(read, nullptr);
        // Read as text: a number would make the bus offer Increase and Decrease.
        EXPECT_EQ(read->text(QAccessible::Value), QStringLiteral("%1%").arg(qRound(c.used * 100)))
            << "read: the same share";
        EXPECT_EQ(read->text(QAccessible::Description), QString::fromUtf8(c.said)) << "and what it is";
    }
}

} // namespace
} // namespace vexo::uitest
