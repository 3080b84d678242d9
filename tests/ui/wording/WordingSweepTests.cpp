/*
 * Walks one test through the program's windows and gathers their texts, then fails for each text
 * or log line that names another operating system. After each stage look() reads a window with
 * shownTexts() and appends the texts to a shared list, each with the place it was found. The
 * judging waits until the end, in expectNothingNamesAnotherSystem(), so a single run reports all
 * the offenders it gathered. The stages build on one another: the scan must come before the
 * cleanup, and an app and an analysis before the workspace screens.
 */
#include "ui/harness/Alerts.h"
#include "ui/harness/UiTest.h"

#include "app/model/CleanRunKind.h"
#include "app/model/SystemWording.h"
#include "app/shell/AboutPanel.h"
#include "app/shell/ApplicationShell.h"
#include "app/shell/MainWindow.h"
#include "app/shell/SettingsWindow.h"
#include "app/shell/ShellMenus.h"
#include "app/ui/home/ContentView.h"
#include "app/ui/home/HomeFace.h"
#include "app/ui/home/HomeHero.h"
#include "app/ui/home/PhaseClock.h"
#include "app/ui/home/PhaseRules.h"
#include "app/ui/kit/widgets/Alert.h"
#include "app/ui/settings/SettingsView.h"
#include "app/ui/workspace/AdvancedView.h"
#include "app/ui/workspace/Screen.h"
#include "qtsupport/EventLoop.h"
#include "qtsupport/LinuxDesktopFixture.h"
#include "qtsupport/OtherSystemWords.h"

#include "doubles/ManualPhaseClock.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <cerrno>

namespace vexo::uitest {
namespace {

using namespace ui;

// Every text a person can meet in a window: labels, buttons, fields, menus,
// tool tips, the names a screen reader reads and the rows of every list.
QStringList shownTexts(QWidget& root)
{
    QStringList texts;
    // Hidden widgets are found too, so a text counts even before it is shown. The root is not
    // among its own children and has to be added.
    QList<QWidget*> widgets = root.findChildren<QWidget*>();
    widgets.prepend(&root);
    for (QWidget* widget : widgets) {
        texts << widget->windowTitle() << widget->toolTip() << widget->accessibleName()
              << widget->accessibleDescription();
        if (auto* label = qobject_cast<QLabel*>(widget))
            texts << label->text();
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            texts << button->text();
        if (auto* field = qobject_cast<QLineEdit*>(widget))
            texts << field->text() << field->placeholderText();
        if (auto* box = qobject_cast<QComboBox*>(widget)) {
            for (int i = 0; i < box->count(); ++i)
                texts << box->itemText(i);
        }
        if (auto* list = qobject_cast<QAbstractItemView*>(widget); list && list->model()) {
            const QAbstractItemModel& model = *list->model();
            // Rows are read at the top level only. A role without data gives an empty string,
            // which is dropped at the end.
            for (int row = 0; row < model.rowCount(); ++row) {
                for (int column = 0; column < model.columnCount(); ++column) {
                    const QModelIndex index = model.index(row, column);
                    for (int role : { int(Qt::DisplayRole), int(Qt::ToolTipRole), int(Qt::AccessibleTextRole),
                             int(Qt::AccessibleDescriptionRole) })
                        texts << model.data(index, role).toString();
                }
            }
        }
        // An action without a tool tip of its own returns its text instead, so “Preview” would be
        // listed twice. Repeats do no harm, as each text is judged by itself.
        for (const QAction* action : widget->actions())
            texts << action->text() << action->toolTip();
    }
    // Removes null and empty strings alike, so the count taken at the end of the sweep stands for
    // texts with something in them.
    texts.removeAll(QString());
    return texts;
}

// A run through the whole program in this system's words: the home screen
// through a scan and a cleanup with its confirmation, every workspace
// screen, the menus, the settings window, the About panel and the access
// note, then the same again without access to the home folder, and every
// line the log took on the way.
class WordingSweepTest : public UiTest {
protected:
    WordingSweepTest()
    {
        fixture.volumes->setAnswer(VolumeCapacities { 50'000'000'000, 100'000'000'000 });
        // A Linux home (the pictures show what its user sees), and a package
        // cache for the administrator step of the shared locations.
        test::plantLinuxHome(fixture);
        fixture.tempDir().writeFile("root/var/cache/apt/archives/libatlas3_2.4.1_amd64.deb", std::string(4'000, 's'));
    }

    void look(QWidget& window, const QString& where)
    {
        // Posted events run first, so text that a change has only queued is on the widgets when
        // they are read.
        test::processPostedEvents();
        for (const QString& text : shownTexts(window))
            seen.append({ where, text });
    }

    MainWindow& mainWindow() { return shell->mainWindow(); }
    // Valid only once the shell is up, as the cast relies on the central widget being the
    // ContentView that the test's own factory made.
    ContentView& content() { return *qobject_cast<ContentView*>(mainWindow().centralWidget()); }

    // Looks at each workspace screen once. The pass names the access state and goes into the place
    // noted with each text and into the picture names, which keeps the two passes apart. A failed
    // ASSERT here leaves only this function, so the test itself goes on and the details stay open.
    void showEveryScreen(const QString& pass)
    {
        model().setShowingDetails(true);
        test::processPostedEvents();
        AdvancedView* workspace = content().workspace();
        ASSERT_NE(workspace, nullptr);
        for (const Screen screen : allScreens) {
            workspace->select(screen);
            test::processPostedEvents();
            // Selecting a screen can start loading, and a half-loaded screen might lack some of
            // its texts, so all five flags must be clear before it is read.
            ASSERT_TRUE(test::spinUntil([this] {
                return !model().isLoadingApps() && !model().isLoadingHistory() && !model().isAnalyzing()
                    && !model().isLoadingUninstallCandidates() && !model().isLoadingStatus();
            }));
            look(mainWindow(), pass + QStringLiteral(" ") + screenTitleKey(screen).toLower());
            const QString name = QStringLiteral("wording-") + pass + QStringLiteral("-") + screenTitleKey(screen).toLower();
            saveScreenshots(mainWindow(), name);
            if (pass == QLatin1String("granted"))
                saveDesktopScreenshots(mainWindow(), name);
        }
        model().setShowingDetails(false);
        test::processPostedEvents();
    }

    void expectNothingNamesAnotherSystem()
    {
        // EXPECT rather than ASSERT, so that the sweep lists every offending text and not just the
        // first.
        for (const auto& [where, text] : seen) {
            EXPECT_TRUE(test::otherSystemWord(text).isEmpty())
                << where.toStdString() << " shows \"" << text.toStdString() << "\"";
        }
        for (const LogLine& line : model().log()) {
            EXPECT_TRUE(test::otherSystemWord(line.text).isEmpty())
                << "the log shows \"" << line.text.toStdString() << "\"";
        }
    }

    // The shell is declared after the wording and the clock, so it is destroyed before them and
    // can use both until its end.
    const SystemWording wording;
    std::shared_ptr<ManualPhaseClock> phaseClock = std::make_shared<ManualPhaseClock>();
    std::unique_ptr<ApplicationShell> shell;
    QList<std::pair<QString, QString>> seen;
};

TEST_F(WordingSweepTest, NoScreenMenuAlertOrLogLineNamesAnotherSystem)
{
    ASSERT_TRUE(wording.isInstalled());
    // Every note the run can log: the confirmation this system cannot give,
    // and the administrator step for the shared locations.
    model().setRequireBiometrics(true);
    model().setIncludeSystemLocations(true);
    // The home screen gets the manual clock, so the scan's minimum time passes only when the test
    // advances it.
    RootViews views {
        [this](AppModel& shown) -> QWidget* { return new ContentView(shown, services(), phaseClock); },
        [](AppModel& shown) -> QWidget* { return new settings::SettingsView(shown); },
    };
    shell = std::make_unique<ApplicationShell>(model(), views);
    shell->showMainWindow();
    // A bootstrap that has not begun must not pass for a finished one, so its validity is asked
    // first.
    ASSERT_TRUE(test::spinUntil([this] { return shell->bootstrap().isValid() && shell->bootstrap().isFinished(); }));
    look(mainWindow(), QStringLiteral("the home screen"));
    EXPECT_EQ(content().home()->hero()->shownHeadline(), QStringLiteral("Give your computer a quick clean"));
    saveScreenshots(mainWindow(), QStringLiteral("wording-home"));
    saveDesktopScreenshots(mainWindow(), QStringLiteral("wording-home"));

    // Scan, then clean through the confirmation.
    QTest::mouseClick(content().findChild<QAbstractButton*>(QStringLiteral("home.scanButton")), Qt::LeftButton);
    // An advance made before the home screen waits on the clock would reach nothing, so one
    // pending wait must be there first.
    ASSERT_TRUE(test::spinUntil([this] { return phaseClock->pendingCount() == 1; }));
    phaseClock->advance(minimumScanSeconds);
    look(mainWindow(), QStringLiteral("the scan's result"));
    QTest::mouseClick(content().findChild<QAbstractButton*>(QStringLiteral("home.cleanNowButton")), Qt::LeftButton);
    ui::Alert* alert = activeAlert();
    ASSERT_NE(alert, nullptr);
    look(*alert, QStringLiteral("the cleanup's confirmation"));
    press(alert, ".confirmButton");
    ASSERT_TRUE(test::spinUntil([this] { return !model().isRunning(); }));
    test::processPostedEvents();
    look(mainWindow(), QStringLiteral("the cleanup's end"));
    saveScreenshots(mainWindow(), QStringLiteral("wording-home-done"));
    saveDesktopScreenshots(mainWindow(), QStringLiteral("wording-home-done"));

    // The workspace, with an application chosen that belongs to the system.
    ASSERT_TRUE(test::finishes(model().loadInstalledApps()));
    // Inspecting makes an app the model's choice. The check after the loop proves that the fixture
    // had at least one app of the system's own.
    for (const InstalledApp& app : model().installedApps()) {
        if (app.isSystemOwned) {
            ASSERT_TRUE(test::finishes(model().inspectForRemoval(app)));
        }
    }
    ASSERT_TRUE(model().uninstallApp().has_value());
    ASSERT_TRUE(test::finishes(model().analyze(fixture.home())));
    showEveryScreen(QStringLiteral("granted"));

    shell->menus().fullDiskAccess()->trigger();
    ASSERT_NE(shell->fullDiskAccessExplanation(), nullptr);
    look(*shell->fullDiskAccessExplanation(), QStringLiteral("the access note"));
    shell->fullDiskAccessExplanation()->close();
    shell->showSettings();
    ASSERT_NE(shell->settingsWindow(), nullptr);
    look(*shell->settingsWindow(), QStringLiteral("the settings window"));
    saveScreenshots(*shell->settingsWindow(), QStringLiteral("wording-settings"));
    saveDesktopScreenshots(*shell->settingsWindow(), QStringLiteral("wording-settings"));
    shell->showAbout();
    ASSERT_NE(shell->aboutPanel(), nullptr);
    look(*shell->aboutPanel(), QStringLiteral("the About panel"));
    saveScreenshots(*shell->aboutPanel(), QStringLiteral("wording-about"));
    saveDesktopScreenshots(*shell->aboutPanel(), QStringLiteral("wording-about"));

    // Without access to the home folder the access texts show everywhere.
    fixture.probeOpener->plant(fixture.home().toStdString(), EACCES);
    // The planted error takes effect when access is refreshed. The settings window from before is
    // still there, so its texts are read again in the new state.
    model().refreshAccess();
    ASSERT_FALSE(model().hasFullDiskAccess());
    look(mainWindow(), QStringLiteral("the home screen without access"));
    look(*shell->settingsWindow(), QStringLiteral("the settings window without access"));
    showEveryScreen(QStringLiteral("limited"));

    // Guards the sweep itself: with no window text gathered, the check after it would loop over an
    // empty list and pass.
    EXPECT_GT(seen.size(), 200);
    expectNothingNamesAnotherSystem();
}

} // namespace
} // namespace vexo::uitest
