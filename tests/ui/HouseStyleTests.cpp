#include "ui/harness/Pixels.h"
#include "ui/harness/UiTest.h"

#include "app/ui/kit/style/Contrast.h"
#include "app/ui/kit/style/ControlColors.h"
#include "app/ui/kit/style/HouseStyle.h"
#include "app/ui/kit/style/Theme.h"

#include <QApplication>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QStyleOptionSlider>
#include <QTest>

namespace vexo::uitest {
namespace {

using namespace ui;

using HouseStyleTest = UiTest;

// The tests start as the program does (setUpApplication), so this is the
// style the program installs.
TEST_F(HouseStyleTest, TheApplicationDrawsEveryControlInTheHouseStyle)
{
    QStyle* style = QApplication::style();
    EXPECT_NE(qobject_cast<HouseStyle*>(style), nullptr);
    useHouseStyle();
    EXPECT_EQ(QApplication::style(), style);
}

// A button, the default button and an unticked box on a card, light and dark.
TEST_F(HouseStyleTest, ButtonsAreCapsulesAndAnUntickedBoxShowsOnACard)
{
    for (Appearance appearance : { Appearance::light, Appearance::dark }) {
        SCOPED_TRACE(appearanceName(appearance).toStdString());
        ScopedAppearance scoped(appearance);
        QWidget card;
        card.setAutoFillBackground(true);
        card.setBackgroundRole(QPalette::Base);
        auto* plain = new QPushButton(QStringLiteral("Save"));
        auto* prominent = new QPushButton(QStringLiteral("Scan"));
        prominent->setDefault(true);
        auto* box = new QCheckBox(QStringLiteral("Keep"));
        auto* row = new QHBoxLayout(&card);
        for (QWidget* control : std::initializer_list<QWidget*> { plain, prominent, box })
            row->addWidget(control);
        const QImage image = saveScreenshot(card, QStringLiteral("gallery-controls-") + appearanceName(appearance));
        const QPalette& palette = card.palette();

        const auto at = [&](QWidget* control, QPoint point) { return image.pixelColor(control->mapTo(&card, point)); };
        const int middle = plain->height() / 2;
        // The round end leaves the corner to the card; inside it the fill.
        EXPECT_TRUE(isNear(at(plain, QPoint(1, 1)), cardSurface(palette)));
        EXPECT_TRUE(isNear(at(plain, QPoint(8, middle)), bezelFill(palette, {})));
        EXPECT_TRUE(isNear(at(prominent, QPoint(8, middle)), bezelFill(palette, { .isProminent = true })));

        // The box's edge, one pixel inside its 14 px square.
        QStyleOptionButton boxOption;
        boxOption.initFrom(box);
        const QRect indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &boxOption, box);
        const QPointF centre = QRectF(indicator).center();
        const QPoint edge(qRound(centre.x() - 7), qRound(centre.y()));
        EXPECT_GE(contrastRatio(at(box, edge), cardSurface(palette)), secondaryTextContrast)
            << at(box, edge).name().toStdString();
    }
}

// The pop-up list of a pop-up button: the theme's surface and texts, the
// chosen row an accent capsule, under the program's palettes and the
// desktops' dark ones.
TEST_F(HouseStyleTest, APopUpListIsDrawnFromTheTheme)
{
    for (Appearance appearance :
        { Appearance::light, Appearance::dark, Appearance::breezeDark, Appearance::gnomeDark }) {
        SCOPED_TRACE(appearanceName(appearance).toStdString());
        ScopedAppearance scoped(appearance);
        QWidget window;
        auto* box = new QComboBox(&window);
        box->addItems({ QStringLiteral("Never"), QStringLiteral("After a week"), QStringLiteral("After a month") });
        box->setCurrentIndex(1);
        window.resize(300, 80);
        box->move(20, 20);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        box->showPopup();
        QWidget* popup = box->view()->window();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(popup));
        QCoreApplication::processEvents();
        const QImage image = saveScreenshot(*popup, QStringLiteral("gallery-popup-list-") + appearanceName(appearance));
        const QPalette& palette = QApplication::palette();

        // The rows' titles read on the list.
        EXPECT_GE(contrastRatio(palette.color(QPalette::Text), popUpFill(palette)), essentialTextContrast);

        QAbstractItemView* view = box->view();
        const QRect chosen = view->visualRect(view->model()->index(1, 0));
        const QRect other = view->visualRect(view->model()->index(2, 0));
        const auto at = [&](QPoint point) { return image.pixelColor(view->viewport()->mapTo(popup, point)); };
        // An unchosen row lies on the list's fill; the chosen one is a
        // capsule of the accent colour, its corners left to the fill.
        const int end = view->viewport()->width() - 8;
        EXPECT_TRUE(isNear(at(QPoint(end, other.center().y())), popUpFill(palette)))
            << at(QPoint(end, other.center().y())).name().toStdString();
        EXPECT_TRUE(isNear(at(QPoint(end, chosen.center().y())), palette.color(QPalette::Highlight)))
            << at(QPoint(end, chosen.center().y())).name().toStdString();
        EXPECT_TRUE(isNear(at(QPoint(1, chosen.top())), popUpFill(palette)))
            << at(QPoint(1, chosen.top())).name().toStdString();
        box->hidePopup();
    }
}

TEST_F(HouseStyleTest, AScrollBarIsAHandleWithoutArrows)
{
    QScrollBar bar(Qt::Vertical);
    bar.setRange(0, 100);
    bar.setPageStep(50);
    bar.resize(bar.sizeHint().width(), 300);
    QStyleOptionSlider option;
    option.initFrom(&bar);
    option.orientation = Qt::Vertical;
    option.minimum = bar.minimum();
    option.maximum = bar.maximum();
    option.pageStep = bar.pageStep();
    option.sliderPosition = 100;
    QStyle* style = bar.style();
    for (auto arrow : { QStyle::SC_ScrollBarAddLine, QStyle::SC_ScrollBarSubLine })
        EXPECT_TRUE(style->subControlRect(QStyle::CC_ScrollBar, &option, arrow, &bar).isEmpty());
    // Half of the content is in view: the handle is a third of the bar
    // (50 of 150), at its end.
    const QRect handle = style->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, &bar);
    EXPECT_EQ(handle.height(), 100);
    EXPECT_EQ(handle.bottom(), 299);
    EXPECT_EQ(style->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarGroove, &bar), bar.rect());
}

} // namespace
} // namespace vexo::uitest
