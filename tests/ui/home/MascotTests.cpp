/*
 * Checks the drawn puppy, both as pictures and as widgets. The picture tests ask for art by name
 * and examine its size, its pixels and whether it stays within its box. The widget tests set the
 * fixture's clock and read back which frame or wobble belongs to that moment, so they do not
 * depend on real time. Contact sheets are saved as well, for judging by eye what pixel checks
 * can't.
 */
#include "ui/harness/Pixels.h"
#include "ui/harness/UiTest.h"

#include "app/ui/home/DogArt.h"
#include "app/ui/home/DogDrawing.h"
#include "app/ui/home/HomeBackground.h"
#include "app/ui/home/VexoDog.h"
#include "app/ui/kit/style/Theme.h"

#include <QPainter>

namespace vexo::uitest {
namespace {

using namespace ui;

// Every picture of the puppy side by side on the home background, at twice
// its size, for review.
class ContactSheet : public QWidget {
public:
    // Every picture at twice its size, or the given ones at `scale`.
    explicit ContactSheet(QStringList names = {}, qreal scale = 2)
        : names_(std::move(names))
        , scale_(scale)
        , cell_((QSizeF(190, 150) * scale).toSize())
    {
        // Without names the sheet takes the face, eight sniffing frames and six burying frames, 15
        // in all. This also keeps the column count below from being zero when it is used as a
        // divisor.
        if (names_.isEmpty()) {
            names_.append(QStringLiteral("DogFace"));
            names_.append(dogFrames(DogMode::sniffing));
            names_.append(dogFrames(DogMode::burying));
        }
        // At most four columns, and fewer for a short list so that no cell stays blank. Rows are
        // rounded up: 15 names give (15 + 3) / 4 = 4 rows, 3 names give one row of three.
        const auto columns = std::min<qsizetype>(4, names_.size());
        const auto rows = (names_.size() + columns - 1) / columns;
        setFixedSize(static_cast<int>(columns) * cell_.width(), static_cast<int>(rows) * cell_.height());
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.drawImage(QPoint(0, 0), HomeBackground::render(size(), isDark(palette())));
        painter.setPen(themeColor(ThemeColor::secondary, palette()));
        for (qsizetype i = 0; i < names_.size(); ++i) {
            // Dividing by a fixed 4 agrees with the constructor's column count: a list shorter
            // than four has just the one row.
            const QPoint origin(static_cast<int>(i % 4) * cell_.width(), static_cast<int>(i / 4) * cell_.height());
            const QSizeF art = dogArtSize(names_[i]) * scale_;
            const QRectF target(QPointF(origin) + QPointF((cell_.width() - art.width()) / 2, 4 * scale_), art);
            // The art is rendered for the size it takes on the sheet, so a larger scale shows more
            // detail instead of enlarged pixels.
            painter.drawImage(target, dogArtImage(names_[i], art.toSize()));
            painter.drawText(QRect(origin + QPoint(0, cell_.height() - 22), QSize(cell_.width(), 20)), Qt::AlignCenter,
                names_[i]);
        }
    }

private:
    QStringList names_;
    qreal scale_;
    QSize cell_;
};

class MascotTest : public UiTest { };

TEST_F(MascotTest, EveryPictureIsDrawnAtItsProportions)
{
    const QSizeF face = dogArtSize(QStringLiteral("DogFace"));
    EXPECT_EQ(face, QSizeF(166, 142));
    // Frames of one mode share a size, so the puppy does not jump or stretch when the frame
    // changes.
    for (const QString& name : dogFrames(DogMode::sniffing))
        EXPECT_EQ(dogArtSize(name), QSizeF(175.674, 121.049)) << name.toStdString();
    for (const QString& name : dogFrames(DogMode::burying))
        EXPECT_EQ(dogArtSize(name), QSizeF(176.175, 129.6)) << name.toStdString();
    // The sniffing frames end at DogSniff7. An unknown name gives an empty size and a null image
    // rather than some other picture.
    EXPECT_TRUE(dogArtSize(QStringLiteral("DogSniff8")).isEmpty());
    EXPECT_TRUE(dogArtImage(QStringLiteral("Cat"), QSize(10, 10)).isNull());

    // The face is golden fur in its middle and transparent in its corners.
    const QImage image = dogArtImage(QStringLiteral("DogFace"), QSize(166, 142));
    EXPECT_TRUE(isNear(image.pixelColor(112, 38), dog::colors().fur, 24));
    EXPECT_EQ(image.pixelColor(1, 1).alpha(), 0);
    // Every frame differs from the one before it: the puppy moves.
    QStringList frames = dogFrames(DogMode::sniffing) + dogFrames(DogMode::burying);
    for (qsizetype i = 1; i < frames.size(); ++i) {
        // DogClean1 follows DogSniff7 in the joined list, but the two belong to different modes
        // and are not neighbours in any animation.
        if (frames[i] == QLatin1String("DogClean1"))
            continue;
        // Both are drawn at the same size, as images of different sizes would count as unequal
        // whatever they showed.
        EXPECT_NE(dogArtImage(frames[i], QSize(176, 130)), dogArtImage(frames[i - 1], QSize(176, 130)))
            << frames[i].toStdString();
    }
}

// Each picture stays inside its box: drawn into the middle of a larger
// canvas, nothing lands outside the box (no mound, clod or ear cut off by
// the frame's edge).
TEST_F(MascotTest, EveryPictureLiesWholeInsideItsBox)
{
    QStringList names { QStringLiteral("DogFace") };
    names.append(dogFrames(DogMode::sniffing));
    names.append(dogFrames(DogMode::burying));
    constexpr int margin = 20;
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const QSizeF box = dogArtSize(name) * 2;
        QImage canvas((box + QSizeF(2 * margin, 2 * margin)).toSize(), QImage::Format_ARGB32_Premultiplied);
        canvas.fill(Qt::transparent);
        {
            // The inner scope ends the painter before the pixels are read.
            QPainter painter(&canvas);
            paintDogArt(painter, name, QRectF(QPointF(margin, margin), box));
        }
        // toAlignedRect rounds outwards, so a pixel that the box covers in part counts as inside.
        // A box 351.348 wide starting at 20 reaches to 372.
        const QRect inside = QRectF(QPointF(margin, margin), box).toAlignedRect();
        // Counts pixels outside the box with an alpha above 8 of 255; fainter ones are let through
        // as soft edges.
        int outside = 0;
        for (int y = 0; y < canvas.height(); ++y)
            for (int x = 0; x < canvas.width(); ++x)
                outside += !inside.contains(x, y) && qAlpha(canvas.pixel(x, y)) > 8 ? 1 : 0;
        EXPECT_EQ(outside, 0);
    }
}

TEST_F(MascotTest, TheDogShowsTheFrameOfTheClock)
{
    clock->set(0.5);
    VexoDog dog(DogMode::sniffing, *clock, false);
    // Seven frames a second: 0.5 × 7 = 3.5, rounded down to frame 3.
    EXPECT_EQ(dog.currentFrameName(), QStringLiteral("DogSniff3"));
    EXPECT_EQ(dog.accessibleName(), QStringLiteral("Vexo the puppy is sniffing out junk"));
    clock->set(1.0);
    EXPECT_EQ(dog.currentFrameName(), QStringLiteral("DogSniff7"));
    // A new mode takes the frame the time gives, not its first one.
    dog.setMode(DogMode::burying);
    // Eight frames a second over six frames: 1.0 × 8 = 8, which wraps to index 2, and the burying
    // names count from 1. At 0.8 below, 6.4 gives 6 and wraps to the first.
    EXPECT_EQ(dog.currentFrameName(), QStringLiteral("DogClean3"));
    EXPECT_EQ(dog.accessibleName(), QStringLiteral("Vexo the puppy is burying the junk"));
    clock->set(0.8);
    EXPECT_EQ(dog.currentFrameName(), QStringLiteral("DogClean1"));

    // With motion reduced the dog keeps its first frame whatever the time, and showing it must not
    // start any ticking.
    VexoDog still(DogMode::burying, *clock, true);
    clock->set(1.0);
    EXPECT_EQ(still.currentFrameName(), QStringLiteral("DogClean1"));
    still.show();
    EXPECT_FALSE(still.isTicking());
}

TEST_F(MascotTest, TheFaceMovesOnlyWhileShownAndMotionIsAllowed)
{
    // At time 0 the face is in its neutral pose even with motion allowed, so a later moment is
    // needed to tell the moving face from the still one.
    clock->set(1.0);
    VexoFace moving(*clock, false);
    EXPECT_EQ(moving.accessibleName(), QStringLiteral("Vexo the puppy"));
    // The wobble follows from the clock alone and can be read before the face is shown; being
    // shown matters just for ticking.
    EXPECT_NE(moving.currentWobble(), FaceWobble());
    EXPECT_FALSE(moving.isTicking());
    moving.show();
    EXPECT_TRUE(moving.isTicking());
    moving.hide();
    EXPECT_FALSE(moving.isTicking());

    VexoFace still(*clock, true);
    still.show();
    EXPECT_EQ(still.currentWobble(), FaceWobble());
    EXPECT_FALSE(still.isTicking());
}

TEST_F(MascotTest, ContactSheet)
{
    ContactSheet sheet;
    saveScreenshots(sheet, QStringLiteral("home-mascot-frames"));
    // Three pictures at four times their size, in one row of 760 by 600 cells.
    ContactSheet detail({ QStringLiteral("DogFace"), QStringLiteral("DogSniff2"), QStringLiteral("DogClean2") }, 4);
    saveScreenshots(detail, QStringLiteral("home-mascot-detail"));
}

} // namespace
} // namespace vexo::uitest
