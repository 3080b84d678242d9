/*
 * Presses the card's buttons and reads back its titles, the model's log and the run's flag. The
 * card follows the model by itself: tests begin and complete runs on the model and then look at
 * the card, which takes up a new title only while it is shown.
 */
#include "app/model/AppModel.h"
#include "app/ui/kit/widgets/RunningCard.h"
#include "ui/harness/UiTest.h"

#include <QPushButton>

namespace vexo::uitest {
namespace {

using ui::RunningCard;

class RunningCardTest : public UiTest {
protected:
    std::unique_ptr<RunningCard> card()
    {
        auto made = std::make_unique<RunningCard>(model(), services());
        made->setFixedWidth(600);
        return made;
    }

    // Matches both kind and full text, so other lines that a run logs are not counted.
    qsizetype stoppingLines()
    {
        return std::count_if(model().log().begin(), model().log().end(), [](const LogLine& line) {
            return line.kind == LogLine::Kind::warning
                && line.text == QStringLiteral("Stopping — the current location is finished first, then the run ends.");
        });
    }
};

TEST_F(RunningCardTest, WithoutARunTheCardSaysCleaningAndStopDoesNothing)
{
    const auto running = card();
    EXPECT_EQ(running->shownTitle(), QStringLiteral("Working"));
    EXPECT_EQ(running->titleText(), QStringLiteral("Cleaning"));
    // The button stays enabled without a run, so the click does arrive and has to be ignored.
    running->stopButton()->click();
    EXPECT_EQ(stoppingLines(), 0);
    EXPECT_TRUE(running->stopButton()->isEnabled());

    running->showDetailsButton()->click();
    EXPECT_TRUE(model().isConsoleVisible());
}

TEST_F(RunningCardTest, StopLogsAndRaisesTheFlagEachTimeItIsPressed)
{
    const auto running = card();
    // Shown before the run begins, because a hidden card would keep its old title.
    running->show();
    const auto run = model().beginRun(QStringLiteral("Preview cleanup"), { QStringLiteral("clean --preview") });
    ASSERT_TRUE(run);
    EXPECT_EQ(running->titleText(), QStringLiteral("Preview cleanup"));
    saveScreenshots(*running, QStringLiteral("clean-running-card"));

    running->stopButton()->click();
    EXPECT_TRUE(model().currentFlag()->isCancelled());
    EXPECT_TRUE(running->stopButton()->isEnabled());
    running->stopButton()->click();
    // The flag was already raised by the first press; the second still logs its own line.
    EXPECT_EQ(stoppingLines(), 2);

    // Hidden, it tells a screen reader of no new title; it catches up when
    // it shows again.
    running->hide();
    model().completeRun(*run, 0);
    EXPECT_EQ(running->titleText(), QStringLiteral("Preview cleanup"));
    running->show();
    EXPECT_EQ(running->titleText(), QStringLiteral("Cleaning"));
}

} // namespace
} // namespace vexo::uitest
