#include "ui/accessibility/ProgramFixture.h"
#include "ui/harness/Keyboard.h"
#include "ui/harness/ScreenReaderEvents.h"

#include "app/model/AppModel.h"
#include "app/ui/clean/CleanHeaderCard.h"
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
