#include "ui/accessibility/ProgramFixture.h"
#include "ui/harness/AccessibleTree.h"
#include "ui/harness/Keyboard.h"
#include "ui/harness/ScreenReaderEvents.h"
#include "ui/overview/QStringPrinting.h"

#include "app/model/AppModel.h"
#include "app/model/ProtectedPathsFile.h"
#include "app/shell/SettingsWindow.h"
#include "app/ui/history/HistoryCards.h"
#include "app/ui/history/HistoryListModels.h"
#include "app/ui/history/HistoryPage.h"
#include "app/ui/history/HistoryListView.h"
#include "app/ui/history/HistoryView.h"
#include "app/ui/home/ContentView.h"
#include "app/ui/home/HomeFace.h"
#include "app/ui/home/HomeHero.h"
#include "app/ui/home/PhaseRules.h"
#include "app/ui/home/ProgressRing.h"
#include "app/ui/workspace/AdvancedView.h"
#include "qtsupport/EventLoop.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTabWidget>

#include <filesystem>

namespace vexo::uitest {
namespace {

namespace fs = std::filesystem;
using namespace ui;

// How a step ended reaches a screen reader without the person moving the
// focus to it, and the focus itself moves once, to the step's own button.
class HeardOutcomesTest : public ProgramTest {
protected:
    HeardOutcomesTest() { startProgram(); }

    QString shownOutcome()
    {
        const HomeHero& hero = *content().home()->hero();
        return hero.shownHeadline() + QStringLiteral(" — ") + hero.shownSubline();
    }
};

TEST_F(HeardOutcomesTest, TheHomeFaceSaysWhatAScanFoundAndTheFocusGoesOnlyToTheStepsButtons)
{
    ASSERT_NE(tabTo(QStringLiteral("home.scanButton")), nullptr);
    ScreenReaderEvents heard;
    pressKey(Qt::Key_Return);
    // Never through "Remove unused apps" or Details on the way.
    EXPECT_EQ(heard.focused(), QStringList { QStringLiteral("Stop") });
    EXPECT_TRUE(heard.spoken().isEmpty()) << "nothing to say while it scans";
    endScan();
    ASSERT_EQ(content().phase().kind, HomePhase::Kind::found);
    // Said on the next turn of the event loop, after the focus has moved.
    test::processPostedEvents();
    EXPECT_EQ(heard.focused(), (QStringList { QStringLiteral("Stop"), QStringLiteral("Clean Now") }));
    ASSERT_EQ(heard.spoken().size(), 1);
    EXPECT_TRUE(heard.spoken().front().startsWith(QStringLiteral("Found "))) << heard.spoken().front().toStdString();
    EXPECT_EQ(heard.spoken().front(), shownOutcome());

    // The cleanup too, confirmed by keyboard.
    heard.clear();
    pressKey(Qt::Key_Return);
    answerAlertByKeyboard(".confirmButton");
    ASSERT_TRUE(test::spinUntil([this] { return !content().phase().isBusy(); }));
    activate(mainWindow());
    ASSERT_EQ(content().phase().kind, HomePhase::Kind::done);
    EXPECT_EQ(heard.spoken(), QStringList { shownOutcome() });
}

// An earlier run's figures never show: the notice comes at once, is heard,
// and its button takes the focus.
TEST_F(HeardOutcomesTest, ScanWithNothingSelectedSaysSoAtOnce)
{
    ASSERT_NE(tabTo(QStringLiteral("home.scanButton")), nullptr);
    pressKey(Qt::Key_Return);
    endScan();
    ASSERT_EQ(content().phase().kind, HomePhase::Kind::found);
    ASSERT_NE(tabTo(QStringLiteral("home.notNowButton")), nullptr);
    pressKey(Qt::Key_Return);
    ASSERT_EQ(content().phase().kind, HomePhase::Kind::idle);

    model().setEnabledTargetIDs({});
    ASSERT_NE(tabTo(QStringLiteral("home.scanButton")), nullptr);
    ScreenReaderEvents heard;
    pressKey(Qt::Key_Return);
    EXPECT_EQ(content().phase(), HomePhase::nothingSelected());
    EXPECT_EQ(phaseClock->pendingCount(), 0u) << "no scan held on screen";
    EXPECT_FALSE(content().home()->hero()->ring()->isActive());
    test::processPostedEvents();
    EXPECT_EQ(heard.spoken(),
        QStringList { QStringLiteral("Nothing is selected — Choose what to clean in Details.") });
    EXPECT_EQ(heard.focused(), QStringList { QStringLiteral("Choose in Details") });
    settle();
    EXPECT_EQ(content().phase(), HomePhase::nothingSelected());
}

TEST_F(HeardOutcomesTest, TheCleanScreenSaysHowItsRunsEndedAndWhyOneDidNotRun)
{
    showScreen(Screen::clean);
    ASSERT_NE(tabTo(QStringLiteral("clean.toolbarPreview")), nullptr);
    ScreenReaderEvents heard;
    pressKey(Qt::Key_Space);
    settle();
    ASSERT_EQ(heard.spoken().size(), 1) << heard.spoken().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(heard.spoken().front().startsWith(QStringLiteral("Preview, Finished — ")))
        << heard.spoken().front().toStdString();
    EXPECT_TRUE(heard.spoken().front().endsWith(QStringLiteral(" can be removed")))
        << heard.spoken().front().toStdString();

    heard.clear();
    activate(mainWindow());
    ASSERT_NE(tabTo(QStringLiteral("clean.toolbarClean")), nullptr);
    pressKey(Qt::Key_Space);
    answerAlertByKeyboard(".confirmButton");
    settle();
    ASSERT_EQ(heard.spoken().size(), 1) << heard.spoken().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(heard.spoken().front().startsWith(QStringLiteral("Cleanup, Finished — ")))
        << heard.spoken().front().toStdString();
    EXPECT_TRUE(heard.spoken().front().endsWith(QStringLiteral(" reclaimed in this run")))
        << heard.spoken().front().toStdString();

    // Refused before it began: the message says why.
    heard.clear();
    activate(mainWindow());
    model().setEnabledTargetIDs({});
    ASSERT_NE(tabTo(QStringLiteral("clean.toolbarPreview")), nullptr);
    pressKey(Qt::Key_Space);
    settle();
    EXPECT_EQ(heard.spoken(),
        QStringList { QStringLiteral("Nothing was cleaned — Nothing is selected. Choose at least one kind of file "
                                     "under “What to clean”.") });
}

// A cleanup that stops before it reports says why: the protected paths could
// no longer be read once the confirmation was given.
TEST_F(HeardOutcomesTest, ACleanupThatStopsBeforeItReportsSaysWhy)
{
    fixture.identity->capability = IdentityCapability { true, BiometryKind::touchID };
    fixture.identity->holdReplies = true;
    model().refreshAccess();
    model().setRequireBiometrics(true);
    showScreen(Screen::clean);
    ASSERT_NE(tabTo(QStringLiteral("clean.toolbarClean")), nullptr);
    ScreenReaderEvents heard;
    pressKey(Qt::Key_Space);
    answerAlertByKeyboard(".confirmButton");
    ASSERT_TRUE(test::spinUntil([this] { return model().isRunning(); }));
    // The list's place taken by a folder while the question is up.
    const QString list = ProtectedPathsFile::readLocation(model().supportFolder(), model().home());
    QFile::remove(list);
    ASSERT_TRUE(QDir().mkpath(list));
    fixture.identity->answerHeld(IdentityReply { true, std::nullopt });
    settle();
    ASSERT_TRUE(model().cleanError().has_value());
    ASSERT_FALSE(heard.spoken().isEmpty());
    EXPECT_EQ(heard.spoken().last(),
        QStringLiteral("The cleanup run did not finish — ") + *model().cleanError());
    EXPECT_TRUE(fs::exists(junkCache()));
}

TEST_F(HeardOutcomesTest, ARemovalSaysHowItEnded)
{
    showScreen(Screen::uninstall);
    inspectAtlas();
    ASSERT_NE(tabTo(QStringLiteral("applications.moveButton")), nullptr);
    ScreenReaderEvents heard;
    const int statusCallsBefore = statusCalls();
    pressKey(Qt::Key_Space);
    waitForRemovalEnd(statusCallsBefore);
    settle();
    ASSERT_EQ(heard.spoken().size(), 1) << heard.spoken().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(heard.spoken().front().startsWith(QStringLiteral("Removal finished — In the Trash: ")))
        << heard.spoken().front().toStdString();
    EXPECT_TRUE(heard.spoken().front().contains(QStringLiteral("Failed: 0, nothing left behind.")))
        << heard.spoken().front().toStdString();
}

TEST_F(HeardOutcomesTest, ProtectingAPathSaysItIsProtected)
{
    forEachSettingsTab([&](QWidget& settings, const QString& tab) {
        if (tab != QStringLiteral("Protection"))
            return;
        auto* entry = settings.findChild<QLineEdit*>(QStringLiteral("settings.protectedPathEntry"));
        ASSERT_NE(entry, nullptr);
        activate(settings);
        entry->setFocus(Qt::TabFocusReason);
        typeText(QStringLiteral("~/Library/Caches"));
        ScreenReaderEvents heard;
        pressKey(Qt::Key_Return);
        settle();
        EXPECT_EQ(heard.spoken(),
            QStringList { QStringLiteral("~/Library/Caches is protected. The next scan leaves it alone.") });
        EXPECT_TRUE(heard.focused().isEmpty()) << "the focus stays in the field";
    });
}

// The lists a reader walks on History show a run that ended while it was
// on screen.
TEST_F(HeardOutcomesTest, HistoryShowsARunThatEndedWhileItWasOnScreen)
{
    auto* shown = qobject_cast<history::HistoryView*>(&showScreen(Screen::history));
    ASSERT_NE(shown, nullptr);
    history::HistorySessionsCard& sessions = *shown->page()->sessionsCard();
    const auto sessionRows = [&sessions] {
        return nodesWithRole(accessibleTree(*sessions.list()), QAccessible::ListItem).size();
    };
    const std::size_t before = sessionRows();
    runPreview();
    settle();
    EXPECT_EQ(sessionRows(), before + 1);
    EXPECT_EQ(sessions.model()->row(0).command, QStringLiteral("Cleanup preview"));
}

} // namespace
} // namespace vexo::uitest
