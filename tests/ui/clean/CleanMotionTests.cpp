#include "app/ui/clean/CleanSectionCard.h"
#include "app/ui/clean/CleanTargetPicker.h"
#include "app/ui/clean/SectionHeaderButton.h"
#include "app/ui/kit/motion/Unfolding.h"
#include "app/ui/kit/widgets/FullHeightListView.h"
#include "qtsupport/EventLoop.h"
#include "ui/clean/ReportFixtures.h"
#include "ui/harness/UiTest.h"

#include <QPushButton>
#include <QTest>

// The target picker's checklist and a report section's rows unfold and fold
// over 0.15 s on the animation clock; with reduced motion they change at once.
namespace vexo::uitest {
namespace {

using namespace ui;

class CleanMotionTest : public UiTest {
protected:
    // Opens and then closes the part by pressing its button, checking its
    // height part-way each time; the half-open frame is saved as `frame`.
    void unfoldAndFold(QWidget& window, QAbstractButton& toggle, QWidget& body, const Unfolding& unfolding,
        bool reducesMotion, bool startsOpen, const QString& frame)
    {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        for (bool opens : { !startsOpen, startsOpen }) {
            SCOPED_TRACE(opens ? "unfolding" : "folding");
            const double start = clock->now();
            const int full = body.sizeHint().height();
            toggle.click();
            EXPECT_EQ(unfolding.isUnfolded(), opens);
            if (!reducesMotion) {
                clock->set(start + Unfolding::curve.duration / 2);
                EXPECT_NEAR(unfolding.openness(), 0.5, 0.01);
                tick();
                EXPECT_TRUE(body.isVisible());
                EXPECT_GT(body.maximumHeight(), 0);
                EXPECT_LT(body.maximumHeight(), full);
                // The rows keep their heights and are cut off at the edge,
                // not squeezed over one another.
                for (const QWidget* row : body.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                    if (body.layout() != nullptr && row->isVisibleTo(&body)) {
                        EXPECT_GE(row->height(), row->minimumSizeHint().height()) << row->metaObject()->className();
                    }
                }
                if (opens)
                    saveScreenshots(window, frame);
            }
            clock->set(start + Unfolding::curve.duration);
            EXPECT_EQ(unfolding.openness(), opens ? 1 : 0);
            // The ticker's last tick settles it.
            if (!reducesMotion) {
                ASSERT_TRUE(test::spinUntil(
                    [&] { return body.isVisible() == opens && body.maximumHeight() == QWIDGETSIZE_MAX; }));
            }
            EXPECT_EQ(body.isVisible(), opens);
            EXPECT_EQ(body.maximumHeight(), QWIDGETSIZE_MAX);
        }
    }
};

TEST_F(CleanMotionTest, TheTargetPickerUnfoldsItsChecklist)
{
    for (bool reducesMotion : { false, true }) {
        SCOPED_TRACE(reducesMotion ? "reduced" : "moving");
        CleanTargetPicker picker(model());
        picker.setFixedWidth(600);
        picker.setMotion(*clock, reducesMotion);
        unfoldAndFold(picker, *picker.chooseButton(), *picker.checklist(), *picker.unfolding(), reducesMotion, false,
            QStringLiteral("clean-transition-picker-unfolding"));
    }
}

TEST_F(CleanMotionTest, AReportSectionUnfoldsItsRows)
{
    const auto report = std::make_shared<const CleanReport>(sampleReport());
    for (bool reducesMotion : { false, true }) {
        SCOPED_TRACE(reducesMotion ? "reduced" : "moving");
        CleanSectionCard card(report, 0, { 0, 2 }, model().fileActions());
        card.setFixedWidth(560);
        card.setMotion(*clock, reducesMotion);
        unfoldAndFold(card, *card.headerButton(), *card.rowList(), *card.unfolding(), reducesMotion, true,
            QStringLiteral("clean-transition-section-unfolding"));
    }
}

} // namespace
} // namespace vexo::uitest
