#include "ui/accessibility/ProgramFixture.h"
#include "ui/harness/Keyboard.h"
#include "ui/harness/ScreenReaderEvents.h"

#include "app/model/AppModel.h"
#include "app/ui/clean/CleanHeaderCard.h"
#include "app/ui/clean/CleanTargetPicker.h"
#include "app/ui/clean/CleanView.h"
#include "app/ui/workspace/AdvancedView.h"
#include "qtsupport/EventLoop.h"
#include "qtsupport/PoolBlocker.h"

#include <QApplication>
#include <QPushButton>

#include <functional>
#include <string>
#include <vector>

namespace vexo::uitest {
namespace {

using namespace ui;

// Orca takes more than this many queued events for a deluge, and then drops
// what does not come from the focused element: the run's end with it.
constexpr int readerDelugeThreshold = 100;

// How a preview or a cleanup ended reaches a screen reader whatever the
// person looks at, once, and after whatever the run's end changed on screen.
class RunEndHeardTest : public ProgramTest {
protected:
    // A home of a few thousand items to clean: every one is a row of the
    // report, and a figure that changes while the run goes.
    static constexpr int cacheFiles = 3000;

    RunEndHeardTest()
    {
        for (int file = 0; file < cacheFiles; ++file)
            fixture.tempDir().writeFile("home/Library/Caches/app-" + std::to_string(file) + ".cache", "cached");
        startProgram();
    }

    static QString heardText(const ScreenReaderEvents& heard) { return heard.spoken().join(QStringLiteral(" | ")); }
};

// Counted from the key that starts the run to the announcement: on this
// home a run takes well under a second, so what the run's start changes on
// screen falls in the second before the announcement too, with what its end
// changes. The work is held back until the start's own changes are applied,
// and how many came then is named in a failure's message. The checklist is
// unfolded and a kind unticked first, as a person choosing what to clean
// leaves it.
TEST_F(RunEndHeardTest, APreviewAndACleanupOfAFewThousandItemsAreHeardAfterFewEvents)
{
    // Presses the key that starts the run, and expects the announcement of
    // its end after at most the bound's events.
    const auto pressAndHear = [this](const QString& announced) {
        ScreenReaderEvents heard;
        int atWorkDone = 0;
        {
            const test::PoolBlocker blocker(model().userInitiatedPool());
            pressKey(Qt::Key_Space);
            ASSERT_TRUE(model().isRunning());
            test::processPostedEvents();
            atWorkDone = heard.eventCount();
        }
        settle();
        ASSERT_EQ(heard.spoken().size(), 1) << heardText(heard).toStdString();
        EXPECT_TRUE(heard.spoken().front().startsWith(announced)) << heard.spoken().front().toStdString();
        EXPECT_LE(heard.eventsBeforeSpoken().front(), readerDelugeThreshold)
            << atWorkDone << " of them at the run's start; " << heard.eventBreakdown().toStdString();
    };

    auto* clean = qobject_cast<CleanView*>(&showScreen(Screen::clean));
    ASSERT_NE(clean, nullptr);
    ASSERT_NE(tabTo(QStringLiteral("clean.chooseTargets")), nullptr);
    pressKey(Qt::Key_Space);
    ASSERT_TRUE(clean->picker()->isExpanded());
    ASSERT_NE(tabTo(QStringLiteral("clean.targetBox.npm-cache")), nullptr);
    pressKey(Qt::Key_Space);
    ASSERT_FALSE(model().enabledTargetIDs().contains("npm-cache"));
    settle();

    ASSERT_NE(tabTo(QStringLiteral("clean.toolbarPreview")), nullptr);
    pressAndHear(QStringLiteral("Preview, Finished — "));

    activate(mainWindow());
    ASSERT_NE(tabTo(QStringLiteral("clean.toolbarClean")), nullptr);
    pressKey(Qt::Key_Space);
    ASSERT_TRUE(
        test::spinUntil([] { return QApplication::activeModalWidget() != nullptr; }, test::defaultWait, "the alert"));
    QWidget& alert = *QApplication::activeModalWidget();
    activate(alert);
    ASSERT_NE(tabTo(alert.objectName() + QStringLiteral(".confirmButton"), 8), nullptr);
    pressAndHear(QStringLiteral("Cleanup, Finished — "));
}

// A preview started on the Clean screen ends while the person is somewhere
// else: it is heard there, once, and not again back on the Clean screen.
TEST_F(RunEndHeardTest, ARunThatEndsElsewhereIsHeardOnceWhereThePersonIs)
{
    struct Place {
        const char* name;
        std::function<void()> go;
    };
    const std::vector<Place> places {
        { "History", [this] { workspace()->select(Screen::history); } },
        { "Storage", [this] { workspace()->select(Screen::analyze); } },
        { "Overview", [this] { workspace()->select(Screen::dashboard); } },
        { "the home face", [this] { model().setShowingDetails(false); } },
    };
    for (const Place& place : places) {
        SCOPED_TRACE(place.name);
        auto* clean = qobject_cast<CleanView*>(&showScreen(Screen::clean));
        ASSERT_NE(clean, nullptr);
        ScreenReaderEvents heard;
        {
            // The run cannot end before the person has gone.
            const test::PoolBlocker blocker(model().userInitiatedPool());
            clean->header()->previewButton()->click();
            ASSERT_TRUE(model().isRunning());
            place.go();
            test::processPostedEvents();
        }
        settle();
        ASSERT_EQ(heard.spoken().size(), 1) << heardText(heard).toStdString();
        EXPECT_TRUE(heard.spoken().front().startsWith(QStringLiteral("Preview, Finished — ")))
            << heard.spoken().front().toStdString();

        showScreen(Screen::clean);
        EXPECT_EQ(heard.spoken().size(), 1) << heardText(heard).toStdString();
    }
}

} // namespace
} // namespace vexo::uitest
