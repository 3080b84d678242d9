#include "ui/accessibility/ProgramFixture.h"
#include "ui/harness/Keyboard.h"

#include "app/model/AppModel.h"
#include "app/shell/AboutPanel.h"
#include "app/shell/SettingsWindow.h"
#include "app/ui/home/ContentView.h"
#include "app/ui/home/PhaseRules.h"
#include "app/ui/kit/widgets/Alert.h"
#include "app/ui/workspace/AdvancedView.h"
#include "qtsupport/EventLoop.h"

#include <QApplication>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTabBar>

namespace vexo::uitest {
namespace {

using namespace ui;

// The pixels of the window's area where `where` is, grown by a few pixels
// for a ring drawn around it.
QImage areaOf(QWidget& where)
{
    QWidget* window = where.window();
    const QRect area = QRect(where.mapTo(window, QPoint(0, 0)), where.size()).adjusted(-4, -4, 4, 4);
    return window->grab(area).toImage();
}

int differingPixels(const QImage& one, const QImage& other)
{
    if (one.size() != other.size())
        return one.width() * one.height();
    int differing = 0;
    for (int y = 0; y < one.height(); ++y) {
        for (int x = 0; x < one.width(); ++x) {
            if (one.pixel(x, y) != other.pixel(x, y))
                ++differing;
        }
    }
    return differing;
}

// Wherever the keyboard's focus can be, a ring shows it: the control looks
// different with the focus than once Tab moved it on.
class FocusRingPlacesTest : public ProgramTest {
protected:
    FocusRingPlacesTest() { startProgram(); }

    void expectRingWhileFocused(QWidget& control, const QString& screenshot)
    {
        ASSERT_EQ(focused(), &control);
        saveScreenshots(*control.window(), screenshot);
        const QImage withFocus = areaOf(control);
        pressKey(Qt::Key_Tab);
        ASSERT_NE(focused(), &control);
        const QImage without = areaOf(control);
        // A ring is a line round the control: at least its width.
        EXPECT_GT(differingPixels(withFocus, without), control.width()) << screenshot.toStdString();
        if (qobject_cast<QPushButton*>(&control) != nullptr) {
            // All the way round a button, not only its corners: the middle
            // of its top edge changes too.
            const int middle = withFocus.width() / 2;
            int changedAtTop = 0;
            for (int y = 0; y < withFocus.height() / 2; ++y)
                changedAtTop += withFocus.pixel(middle, y) != without.pixel(middle, y) ? 1 : 0;
            EXPECT_GT(changedAtTop, 0) << screenshot.toStdString() << ": no ring along the top edge";
        }
    }
};

TEST_F(FocusRingPlacesTest, TheDestructiveAlertsCancelShowsTheRingAsItOpens)
{
    runPreview();
    ASSERT_FALSE(model().requestClean().has_value());
    ASSERT_TRUE(test::spinUntil([] { return qobject_cast<Alert*>(QApplication::activeModalWidget()) != nullptr; }));
    auto* alert = qobject_cast<Alert*>(QApplication::activeModalWidget());
    activate(*alert);
    expectRingWhileFocused(*alert->cancelButton(), QStringLiteral("accessibility-ring-alert-cancel"));
    alert->reject();
}

TEST_F(FocusRingPlacesTest, TheConsolesListShowsTheRingOnItsRow)
{
    openWorkspace();
    model().setConsoleVisible(true);
    runPreview();
    auto* list = qobject_cast<QListView*>(tabTo(QStringLiteral("console.output")));
    ASSERT_NE(list, nullptr);
    expectRingWhileFocused(*list, QStringLiteral("accessibility-ring-console"));
}

TEST_F(FocusRingPlacesTest, TheDoneStatesDetailsShowsTheRing)
{
    ASSERT_NE(tabTo(QStringLiteral("home.scanButton")), nullptr);
    pressKey(Qt::Key_Return);
    endScan();
    pressKey(Qt::Key_Return);
    answerAlertByKeyboard(".confirmButton");
    ASSERT_TRUE(test::spinUntil([this] { return !content().phase().isBusy(); }));
    ASSERT_EQ(content().phase().kind, HomePhase::Kind::done);
    activate(mainWindow());
    QWidget* details = tabTo(QStringLiteral("home.detailsButton"));
    ASSERT_NE(details, nullptr);
    expectRingWhileFocused(*details, QStringLiteral("accessibility-ring-home-done-details"));
}

TEST_F(FocusRingPlacesTest, TheSettingsTabBarShowsTheRing)
{
    shell().showSettings();
    settle();
    QWidget& settings = *shell().settingsWindow();
    activate(settings);
    auto* bar = settings.findChild<QTabBar*>();
    ASSERT_NE(bar, nullptr);
    // Reached with Tab from another control, as a keyboard user goes round.
    if (focused() == bar)
        pressKey(Qt::Key_Tab);
    for (int presses = 0; presses < 30 && focused() != bar; ++presses)
        pressKey(Qt::Key_Tab);
    expectRingWhileFocused(*bar, QStringLiteral("accessibility-ring-settings-tabs"));
}

TEST_F(FocusRingPlacesTest, AboutsWebsiteLinkShowsTheRingAsItOpens)
{
    shell().showAbout();
    AboutPanel* about = shell().aboutPanel();
    ASSERT_NE(about, nullptr);
    activate(*about);
    QLabel& link = *about->websiteLink();
    ASSERT_EQ(focused(), &link);
    saveScreenshots(*about, QStringLiteral("accessibility-ring-about-link"));
    const QImage withFocus = areaOf(link);
    // Tab stays in the label the first time (it picks the link): the focus
    // goes to Close as the next Tab would take it.
    about->closeButton()->setFocus(Qt::TabFocusReason);
    ASSERT_NE(focused(), &link);
    EXPECT_GT(differingPixels(withFocus, areaOf(link)), link.width());
}

TEST_F(FocusRingPlacesTest, AStorageFolderEnteredWithReturnLeavesTheRingOnTheList)
{
    analyzeHome();
    showScreen(Screen::analyze);
    auto* rows = qobject_cast<QListView*>(tabTo(QStringLiteral("storage.entryRows")));
    ASSERT_NE(rows, nullptr);
    pressKey(Qt::Key_Return);
    settle();
    ASSERT_NE(model().analyzePath(), fixture.home());
    expectRingWhileFocused(*rows, QStringLiteral("accessibility-ring-storage-entered"));
}

} // namespace
} // namespace vexo::uitest
