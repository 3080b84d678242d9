/*
 * Drives the shell the way a user does, through its main window, menus, shortcuts and panels. A
 * typical test builds a fixture with its own model and fake services, triggers an action or a key,
 * and reads the outcome from the model, the fakes or the widgets. Work that the shell defers or
 * does on another thread is awaited by spinning the event loop. The tests share one QApplication,
 * so the dark palette and the link handler are held by objects that undo their change at the end
 * of a scope.
 */
#include "ShellFixture.h"

#include "app/model/UpdateController.h"
#include "app/shell/AboutPanel.h"
#include "app/shell/ApplicationIdentity.h"
#include "app/shell/MainWindow.h"
#include "app/shell/SettingsWindow.h"
#include "app/shell/ShellMenus.h"
#include "app/ui/home/ContentView.h"
#include "app/ui/home/EntryRow.h"
#include "app/ui/home/HomeFace.h"
#include "app/ui/home/SimpleUninstallSheet.h"
#include "qtsupport/EventLoop.h"

#include <QAction>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QDesktopServices>
#include <QPushButton>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include "app/ui/kit/widgets/Alert.h"
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>

namespace vexo {
namespace {

using test::ShellFixture;

// A label that isn't found gives a marker text instead of a null pointer, so a comparison fails
// with a readable message rather than a crash.
QString labelText(const QWidget& root, const char* objectName)
{
    const auto* label = root.findChild<QLabel*>(QString::fromLatin1(objectName));
    return label ? label->text() : QStringLiteral("<missing>");
}

TEST(ShellIdentity, TheProgramNamesItsDesktopEntryAndCarriesItsIconInEverySize)
{
    // This sets state on the application object, so it has to come before the names and the icon
    // are read back.
    applyApplicationIdentity();
    // The desktop entry's name, and its StartupWMClass (the window class Qt
    // takes from the application name).
    EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral("example.vexo_cleaner.VexoCleaner"));
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("Vexo Cleaner"));

    const QIcon icon = QApplication::windowIcon();
    QList<QSize> expected;
    for (int size : { 16, 22, 24, 32, 48, 64, 96, 128, 256 })
        expected.append(QSize(size, size));
    QList<QSize> sizes = icon.availableSizes();
    // The order in which an icon reports its sizes is not something to rely on. The expected sizes
    // are square and ascending, so sorting by width is enough to compare the lists.
    std::sort(sizes.begin(), sizes.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
    EXPECT_EQ(sizes, expected);
    // Drawn, not empty: the middle of the tile is opaque.
    EXPECT_EQ(icon.pixmap(QSize(64, 64)).toImage().pixelColor(32, 32).alpha(), 255);

    ShellFixture f;
    f.shell.showMainWindow();
    // Equal cache keys mean the window shows the very icon set on the application, not a second
    // one that merely looks the same.
    EXPECT_EQ(f.shell.mainWindow().windowIcon().cacheKey(), icon.cacheKey());
}

TEST(ShellWindow, OpensAtItsDefaultSizeAndKeepsItsMinimum)
{
    ShellFixture f;
    MainWindow& window = f.shell.mainWindow();
    f.shell.showMainWindow();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Vexo Cleaner"));
    // The content gets the whole default and minimum size; the menu bar sits above it.
    const int menuHeight = window.menuBar()->height();
    EXPECT_GT(menuHeight, 0);
    // The window is taller than its content by the menu bar, whose height depends on font and
    // style. It is therefore measured and added to 760 rather than written as a number.
    EXPECT_EQ(window.size(), QSize(1000, 760 + menuHeight));
    EXPECT_EQ(window.centralWidget()->size(), QSize(1000, 760));
    // 600 by 400 is below the minimum in both directions, so the content stops at 920 by 720.
    window.resize(600, 400);
    EXPECT_EQ(window.centralWidget()->size(), QSize(920, 720));
    // Back to the default size, so that the screenshots and the sampled point below show the
    // standard layout.
    window.resize(1000, 760 + menuHeight);
    const auto* content = qobject_cast<ui::ContentView*>(window.centralWidget());
    ASSERT_NE(content, nullptr);
    EXPECT_TRUE(content->home()->isVisible());
    EXPECT_EQ(content->workspace(), nullptr);

    // The home face follows the palette: light, then dark.
    const QImage image = test::saveScreenshot(window, QStringLiteral("main-window"));
    // The point is worked out from the image's own size, a quarter across and half way down, and
    // is used again for the dark image so that both samples hit the same spot.
    const QPoint background(image.width() / 4, image.height() / 2);
    EXPECT_GT(image.pixelColor(background).lightness(), 200);
    // Declared after the fixture, so it is destroyed first and the old palette is back before the
    // window goes. The dark window colour 2b2b2e has a lightness of about 44, which the limit of
    // 60 leaves room for.
    test::DarkMode dark;
    const QImage darkImage = test::saveScreenshot(window, QStringLiteral("main-window-dark"));
    EXPECT_LT(darkImage.pixelColor(background).lightness(), 60);
}

TEST(ShellWindow, TheAppRowOpensTheRemovalSheetOverTheWindow)
{
    ShellFixture f;
    f.shell.showMainWindow();
    auto* content = qobject_cast<ui::ContentView*>(f.shell.mainWindow().centralWidget());
    ASSERT_NE(content, nullptr);
    // The click returns while the sheet is still open, so the sheet must be shown without a nested
    // event loop. With one, the test would hang here and never reach reject().
    QTest::mouseClick(content->home()->uninstallRow(), Qt::LeftButton);
    ASSERT_TRUE(content->isShowingUninstall());
    auto* sheet = qobject_cast<ui::SimpleUninstallSheet*>(QApplication::activeModalWidget());
    ASSERT_NE(sheet, nullptr);
    // Window modality blocks the main window alone. The content is the sheet's parent, which ties
    // the sheet to that window.
    EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
    EXPECT_EQ(sheet->parentWidget(), content);
    sheet->reject();
    EXPECT_FALSE(content->isShowingUninstall());
}

TEST(ShellWindow, TheContentComesFromTheFactoryOverTheModel)
{
    test::ModelFixture fixture;
    AppModel* given = nullptr;
    // The label has no parent yet. Once it is the central widget the main window owns and deletes
    // it, so the test must not delete it as well.
    auto* content = new QLabel;
    RootViews views = standardRootViews();
    // Just the content factory is replaced and the other views stay standard. The lambda captures
    // locals by reference, which holds because they outlive the shell declared after them.
    views.content = [&](AppModel& model) -> QWidget* {
        given = &model;
        return content;
    };
    ApplicationShell shell(fixture.model(), views);
    EXPECT_EQ(given, &fixture.model());
    EXPECT_EQ(shell.mainWindow().centralWidget(), content);
}

TEST(ShellWindow, StartUpBeginsWhenTheWindowFirstShows)
{
    ShellFixture f;
    // The answer has to be in place before the window shows, because start-up is what reads it.
    // The first number, 10, is the free space expected later.
    f.fixture.volumes->setAnswer(VolumeCapacities { 10, 20 });
    // Running the queue before the window is shown proves that building the shell alone does not
    // start anything up.
    test::processPostedEvents();
    // The home face listens from the start; the model only once started up.
    const int viewListeners = f.fixture.activation->listenerCount();
    EXPECT_EQ(viewListeners, 1);
    EXPECT_EQ(f.model.freeSpaceBytes(), std::nullopt);

    f.shell.showMainWindow();
    EXPECT_EQ(f.model.freeSpaceBytes(), std::nullopt) << "the window shows before start-up runs";
    // Start-up runs some time after showing, so at first there may be nothing to wait for.
    // Validity is therefore asked before completion, and both are asked again on each turn of the
    // loop.
    ASSERT_TRUE(test::spinUntil([&] { return f.shell.bootstrap().isValid() && f.shell.bootstrap().isFinished(); }));
    EXPECT_EQ(f.model.freeSpaceBytes(), 10);
    EXPECT_EQ(f.fixture.activation->listenerCount(), viewListeners + 1);
    EXPECT_TRUE(f.model.hasFullDiskAccess());

    // Showing the window a second time must not start up again. The queue is run afterwards to
    // give a wrongly repeated start-up the chance to add its listener, and the count stays at 1 +
    // 1 = 2.
    f.shell.mainWindow().hide();
    f.shell.showMainWindow();
    test::processPostedEvents();
    EXPECT_EQ(f.fixture.activation->listenerCount(), viewListeners + 1);
}

TEST(ShellMenuBar, TitlesShortcutsAndOrder)
{
    ShellFixture f;
    QStringList menus;
    for (const QAction* action : f.shell.mainWindow().menuBar()->actions())
        menus.append(action->text());
    EXPECT_EQ(
        menus, (QStringList { QStringLiteral("Vexo Cleaner"), QStringLiteral("Cleanup"), QStringLiteral("Help") }));

    EXPECT_EQ(ShellFixture::titles(*f.menu(QStringLiteral("Vexo Cleaner"))),
        (QStringList { QStringLiteral("About Vexo Cleaner"), QStringLiteral("Check for Updates…"), QString(),
            QStringLiteral("Settings…"), QString(), QStringLiteral("Quit Vexo Cleaner") }));
    EXPECT_EQ(ShellFixture::titles(*f.menu(QStringLiteral("Cleanup"))),
        (QStringList { QStringLiteral("Show Details…"), QString(), QStringLiteral("Stop current run"),
            QStringLiteral("Show operation log") }));
    EXPECT_EQ(ShellFixture::titles(*f.menu(QStringLiteral("Help"))),
        (QStringList { QStringLiteral("Full Disk Access settings…"), QStringLiteral("Operation logs in Finder") }));

    const ShellMenus& m = f.shell.menus();
    struct Case {
        QAction* action;
        QKeySequence shortcut;
    };
    // An empty key sequence is a check too: that action must have no shortcut. An action added to
    // the menus needs a row here to be covered.
    const Case cases[] = {
        { m.about(), {} },
        { m.checkForUpdates(), {} },
        { m.settings(), QKeySequence(QStringLiteral("Ctrl+,")) },
        { m.quit(), QKeySequence(QStringLiteral("Ctrl+Q")) },
        { m.toggleDetails(), QKeySequence(QStringLiteral("Ctrl+Alt+D")) },
        { m.stopRun(), QKeySequence(QStringLiteral("Ctrl+.")) },
        { m.toggleConsole(), QKeySequence(QStringLiteral("Ctrl+Shift+L")) },
        { m.fullDiskAccess(), {} },
        { m.operationLogs(), {} },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.action->shortcut(), c.shortcut) << c.action->text().toStdString();
        // With the application context a shortcut also works while another of the program's
        // windows, such as the settings, is active. The context means nothing for an action
        // without a shortcut, so those are left out.
        if (!c.shortcut.isEmpty()) {
            EXPECT_EQ(c.action->shortcutContext(), Qt::ApplicationShortcut) << c.action->text().toStdString();
        }
    }

    // Nothing opens a second main window.
    for (const QAction* menu : f.shell.mainWindow().menuBar()->actions()) {
        for (const QAction* item : menu->menu()->actions())
            EXPECT_FALSE(item->text().contains(QStringLiteral("New"))) << item->text().toStdString();
    }
}

TEST(ShellMenuBar, ToggleTitlesFollowTheModel)
{
    ShellFixture f;
    const ShellMenus& m = f.shell.menus();
    EXPECT_TRUE(m.toggleDetails()->isEnabled());
    EXPECT_TRUE(m.toggleConsole()->isEnabled());

    // The trigger travels from the action to the model, and the title comes back from the model's
    // new state. The same action undoes the change when triggered again.
    m.toggleDetails()->trigger();
    EXPECT_TRUE(f.model.isShowingDetails());
    EXPECT_EQ(m.toggleDetails()->text(), QStringLiteral("Back to Home"));
    const auto* content = qobject_cast<ui::ContentView*>(f.shell.mainWindow().centralWidget());
    ASSERT_NE(content, nullptr);
    // The workspace exists once details are shown; a freshly opened window has none, as the window
    // test checks.
    EXPECT_NE(content->workspace(), nullptr);
    m.toggleDetails()->trigger();
    EXPECT_FALSE(f.model.isShowingDetails());
    EXPECT_EQ(m.toggleDetails()->text(), QStringLiteral("Show Details…"));

    m.toggleConsole()->trigger();
    EXPECT_TRUE(f.model.isConsoleVisible());
    EXPECT_EQ(m.toggleConsole()->text(), QStringLiteral("Hide operation log"));
    // A change made elsewhere shows too.
    f.model.setConsoleVisible(false);
    EXPECT_EQ(m.toggleConsole()->text(), QStringLiteral("Show operation log"));
    // The model is changed directly here, with no action involved. A title set in the action's own
    // handler would pass the steps above and fail here.
    f.model.setShowingDetails(true);
    EXPECT_EQ(m.toggleDetails()->text(), QStringLiteral("Back to Home"));
}

TEST(ShellMenuBar, TheShortcutsWorkFromTheKeyboard)
{
    ShellFixture f;
    f.shell.showMainWindow();
    // Qt delivers shortcuts to the active window, so a key sent too early would be lost. The
    // assertion ends the test at once instead of letting the later checks fail for that reason.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.shell.mainWindow()));
    QTest::keyClick(&f.shell.mainWindow(), Qt::Key_D, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_TRUE(f.model.isShowingDetails());
    // The title has changed to the way back by now, and the same keys must still reach the action.
    QTest::keyClick(&f.shell.mainWindow(), Qt::Key_D, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_FALSE(f.model.isShowingDetails());
    QTest::keyClick(&f.shell.mainWindow(), Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(f.model.isConsoleVisible());
}

TEST(ShellMenuBar, StopAndCheckForUpdatesFollowTheRun)
{
    ShellFixture f;
    const ShellMenus& m = f.shell.menus();
    EXPECT_FALSE(m.stopRun()->isEnabled());
    EXPECT_FALSE(m.checkForUpdates()->isEnabled()) << "the updater cannot check yet";
    // Triggering a disabled action does nothing, so no stop message may appear in the log.
    m.stopRun()->trigger();
    EXPECT_TRUE(f.model.log().empty());

    // The fake reports its new state and the menu has to follow without the event queue being run
    // in between.
    f.fixture.updater->setCanCheckForUpdates(true);
    EXPECT_TRUE(m.checkForUpdates()->isEnabled());

    const auto run = f.model.beginRun(QStringLiteral("Cleanup"), { QStringLiteral("clean") });
    // The result is dereferenced further down, so the test can't go on without a run.
    ASSERT_TRUE(run);
    EXPECT_TRUE(m.stopRun()->isEnabled());
    EXPECT_FALSE(m.checkForUpdates()->isEnabled());
    // Should it be chosen anyway, the bridge checks again.
    f.shell.updates().checkForUpdates();
    // This call went round the disabled menu item. The fake updater records what it is asked to
    // do, and an empty list shows that the request got no further.
    EXPECT_TRUE(f.fixture.updater->events.isEmpty());

    const auto before = f.model.log().size();
    // Stopping is a request, not an end: it sets the run's cancel flag and adds one warning to the
    // log. The run itself lasts until it is completed below, and the menu follows that moment.
    m.stopRun()->trigger();
    ASSERT_EQ(f.model.log().size(), before + 1);
    EXPECT_EQ(f.model.log().back().kind, LogLine::Kind::warning);
    EXPECT_EQ(f.model.log().back().text,
        QStringLiteral("Stopping — the current location is finished first, then the run ends."));
    EXPECT_TRUE(run->flag->isCancelled());

    f.model.completeRun(*run, 0);
    EXPECT_FALSE(m.stopRun()->isEnabled());
    EXPECT_TRUE(m.checkForUpdates()->isEnabled());
    m.checkForUpdates()->trigger();
    // Exactly one entry also shows that the check refused during the run was dropped, not kept and
    // delivered once the run was over.
    EXPECT_EQ(f.fixture.updater->events, QStringList { QStringLiteral("user check") });

    f.fixture.updater->setCanCheckForUpdates(false);
    EXPECT_FALSE(m.checkForUpdates()->isEnabled());
}

TEST(ShellHelp, OperationLogsCreatesTheFolderAndRevealsIt)
{
    ShellFixture f;
    const QString folder = f.fixture.home() + QStringLiteral("/.local/state/VexoCleaner/logs");
    // If the folder were there already, finding it afterwards would prove nothing about the
    // action.
    ASSERT_FALSE(QFileInfo::exists(folder));
    f.shell.menus().operationLogs()->trigger();
    // Both steps happen off the GUI thread.
    ASSERT_TRUE(test::spinUntil([&] { return !f.fixture.fileActions->revealed().isEmpty(); }));
    // There is no further wait here, so the folder has to be made before it is revealed. Swapping
    // the two steps could make this check fail.
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(f.fixture.fileActions->revealed(), QStringList { folder });

    // A folder that cannot be made is still asked for.
    ShellFixture blocked;
    blocked.fixture.tempDir().writeFile("home/Library/Logs");
    blocked.shell.menus().operationLogs()->trigger();
    ASSERT_TRUE(test::spinUntil([&] { return !blocked.fixture.fileActions->revealed().isEmpty(); }));
    EXPECT_EQ(blocked.fixture.fileActions->revealed(),
        QStringList { blocked.fixture.home() + QStringLiteral("/.local/state/VexoCleaner/logs") });
}

TEST(ShellHelp, FullDiskAccessExplainsWhatTheProbeReads)
{
    ShellFixture f;
    f.shell.showMainWindow();
    f.shell.menus().fullDiskAccess()->trigger();
    ui::Alert* box = f.shell.fullDiskAccessExplanation();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    // The text is compared with the model's own explanation rather than a copy, so a new wording
    // needs no change here, while a box with a text of its own fails.
    EXPECT_EQ(box->message(), f.model.security().accessExplanation());
    EXPECT_FALSE(box->message().contains(QStringLiteral("/Library/Safari"))) << "read here: the home folder only";
    // The menu item explains and does nothing else: no folder is opened in the file manager.
    EXPECT_TRUE(f.fixture.fileActions->revealed().isEmpty());
    test::saveScreenshot(*box, QStringLiteral("full-disk-access"));

    // Choosing the item again while the box is open must bring back the same box instead of
    // stacking a second one.
    f.shell.menus().fullDiskAccess()->trigger();
    EXPECT_EQ(f.shell.fullDiskAccessExplanation(), box);
}

TEST(ShellPanels, SettingsOpenInOneWindowThatDoesNotBlock)
{
    ShellFixture f;
    f.shell.showMainWindow();
    // The settings window is made on first use, so the accessor gives null until then and callers
    // have to allow for it.
    EXPECT_EQ(f.shell.settingsWindow(), nullptr);
    f.shell.menus().settings()->trigger();
    SettingsWindow* settings = f.shell.settingsWindow();
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->isVisible());
    EXPECT_TRUE(settings->isWindow());
    EXPECT_FALSE(settings->isModal());
    EXPECT_NE(settings->findChild<QWidget*>(QStringLiteral("settingsView")), nullptr);
    EXPECT_EQ(settings->size(), QSize(580, 480)) << "the window is as large as its view";
    // The window has a fixed size, so a request for 900 by 700 leaves it at 580 by 480.
    settings->resize(900, 700);
    EXPECT_EQ(settings->size(), QSize(580, 480));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // The second request reuses the window. Comparing pointers catches a new window that would
    // look the same.
    f.shell.menus().settings()->trigger();
    EXPECT_EQ(f.shell.settingsWindow(), settings);
}

TEST(ShellPanels, ClosingTheMainWindowEndsTheProgramWithSettingsOpen)
{
    ShellFixture f;
    f.shell.showMainWindow();
    f.shell.showSettings();
    f.shell.showAbout();
    // Only a running program quits on its last window; 99 means it did not.
    QTimer::singleShot(0, &f.shell.mainWindow(), [&f] { f.shell.mainWindow().close(); });
    // Closing is started from a zero timer because a quit asked for before exec() would have no
    // effect on the loop. This second timer bounds the wait: if the open Settings and About
    // windows keep the program alive, the loop ends after 5000 ms and the test fails instead of
    // hanging.
    QTimer stuck;
    stuck.setSingleShot(true);
    QObject::connect(&stuck, &QTimer::timeout, qApp, [] { QCoreApplication::exit(99); });
    stuck.start(5000);
    EXPECT_EQ(QApplication::exec(), 0);
}

TEST(ShellPanels, AboutShowsNameVersionAndWebsite)
{
    ShellFixture f;
    f.shell.showMainWindow();
    f.shell.menus().about()->trigger();
    AboutPanel* panel = f.shell.aboutPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_FALSE(panel->isModal());
    EXPECT_EQ(labelText(*panel, "aboutName"), QStringLiteral("Vexo Cleaner"));
    const auto* icon = panel->findChild<QLabel*>(QStringLiteral("aboutIcon"));
    ASSERT_NE(icon, nullptr);
    // The size is taken in device-independent units, so a pixmap with more pixels for a dense
    // display passes as well.
    EXPECT_EQ(icon->pixmap().deviceIndependentSize(), QSizeF(128, 128));
    EXPECT_EQ(icon->pixmap().toImage().pixelColor(64, 64).alpha(), 255);
    // Readable sizes: the name well above the body text, the credits not below the callout's.
    const auto* name = panel->findChild<QLabel*>(QStringLiteral("aboutName"));
    EXPECT_GE(name->font().pixelSize(), 24);
    EXPECT_GE(panel->findChild<QLabel*>(QStringLiteral("aboutCredits"))->font().pixelSize(), 12);
    EXPECT_GE(panel->width(), 340);
    EXPECT_EQ(panel->versionText(), QStringLiteral("Version ") + AppModel::appVersion());
    EXPECT_EQ(AboutPanel::websiteURL(), QUrl(QStringLiteral("https://vexo-cleaner.example")));
    EXPECT_TRUE(panel->creditsText().contains(
        QStringLiteral("<a href=\"https://vexo-cleaner.example\">vexo-cleaner.example</a>")));
    test::saveScreenshot(*panel, QStringLiteral("about"));
    // The secondary colour is written into the credits' markup, so a palette change has to rebuild
    // the text. The light version is kept for comparison with the dark one.
    const QString lightCredits = panel->creditsText();
    {
        // The constructor delivers the palette events itself, so the panel has already changed
        // when the next line reads it. The inner scope brings the light palette back before the
        // panel is asked for again.
        test::DarkMode dark;
        EXPECT_NE(panel->creditsText(), lightCredits) << "the secondary colour follows the palette";
        const QImage image = test::saveScreenshot(*panel, QStringLiteral("about-dark"));
        // A point two pixels in from the corner lies in the margin, clear of the icon and the
        // texts, so it shows the plain window colour.
        EXPECT_EQ(image.pixelColor(2, 2), test::darkPalette().color(QPalette::Window));
    }

    f.shell.menus().about()->trigger();
    EXPECT_EQ(f.shell.aboutPanel(), panel);
}

// Receives the links the program asks the desktop to open.
class OpenedLinks : public QObject {
    Q_OBJECT

public:
    // The handler is registered for the whole program and called by the slot's name. That is why
    // this class needs Q_OBJECT and why open has to remain a slot with that spelling.
    OpenedLinks() { QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open"); }
    // Without this the desktop services would go on calling an object that no longer exists, and
    // later tests would share the handler.
    ~OpenedLinks() override { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }
    QList<QUrl> urls;

public slots:
    void open(const QUrl& url) { urls.append(url); }
};

TEST(ShellPanels, AboutIsADialogTheKeyboardReadsAndCloses)
{
    ShellFixture f;
    f.shell.showMainWindow();
    // Used again after each close, and it asks the shell for the panel afresh, so the test doesn't
    // assume that a closed panel is kept. The check inside is an EXPECT because a fatal assertion
    // can't be used in a function that returns a value.
    const auto openAbout = [&f] {
        f.shell.menus().about()->trigger();
        AboutPanel* panel = f.shell.aboutPanel();
        EXPECT_TRUE(QTest::qWaitForWindowActive(panel));
        return panel;
    };
    AboutPanel* panel = openAbout();

    // What a screen reader hears: a dialog by its title, an icon with a name.
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(panel);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->role(), QAccessible::Dialog);
    EXPECT_EQ(window->text(QAccessible::Name), QStringLiteral("About Vexo Cleaner"));
    EXPECT_EQ(panel->findChild<QLabel*>(QStringLiteral("aboutIcon"))->accessibleName(),
        QStringLiteral("Vexo Cleaner icon"));

    // The link has the focus and opens with Return.
    OpenedLinks links;
    // Nothing was clicked or tabbed to, so the panel itself must put the focus on the link when it
    // opens.
    EXPECT_EQ(QApplication::focusWidget(), panel->websiteLink());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(links.urls, QList<QUrl> { AboutPanel::websiteURL() });
    EXPECT_TRUE(panel->isVisible());

    // Close, Escape and Ctrl+W each close it.
    ASSERT_NE(panel->closeButton(), nullptr);
    EXPECT_EQ(panel->closeButton()->text(), QStringLiteral("Close"));
    panel->closeButton()->click();
    EXPECT_FALSE(panel->isVisible());
    panel = openAbout();
    // The key goes to whichever widget has the focus, as a real key press would, so this also
    // covers the link not swallowing Escape.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(panel->isVisible());
    panel = openAbout();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_W, Qt::ControlModifier);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(links.urls.size() == 1) << "Escape, Return and Ctrl+W opened nothing else";
}

TEST(ShellPanels, AboutsWebsiteReadsAsALinkAScreenReaderCanOpen)
{
    ShellFixture f;
    f.shell.showMainWindow();
    f.shell.menus().about()->trigger();
    AboutPanel* panel = f.shell.aboutPanel();
    ASSERT_NE(panel, nullptr);
    // Qt owns the interface it returns here, so the test must not delete it.
    QAccessibleInterface* link = QAccessible::queryAccessibleInterface(panel->websiteLink());
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->role(), QAccessible::Link);
    // The spoken name is the description in front of the link, not the host that is shown as its
    // text.
    EXPECT_EQ(link->text(QAccessible::Name), QStringLiteral("Official website"));
    EXPECT_TRUE(link->state().focusable);
    QAccessibleActionInterface* actions = link->actionInterface();
    ASSERT_NE(actions, nullptr);
    // Assistive tools look up an action by name before they use it, so the link has to offer press
    // and not just react to it.
    ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));

    OpenedLinks links;
    // No key or mouse event is involved. The press must end at the same desktop call as the Return
    // key, where the handler records the address.
    actions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(links.urls, QList<QUrl> { AboutPanel::websiteURL() });
}

} // namespace
} // namespace vexo

#include "ShellTests.moc"
