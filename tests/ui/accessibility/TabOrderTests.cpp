#include "ui/accessibility/ProgramFixture.h"
#include "ui/harness/Keyboard.h"
#include "ui/harness/ScreenReaderEvents.h"

#include "app/model/AppModel.h"
#include "app/shell/SettingsWindow.h"
#include "app/ui/clean/CleanTargetPicker.h"
#include "app/ui/clean/CleanView.h"
#include "app/ui/home/ContentView.h"
#include "app/ui/home/EntryRow.h"
#include "app/ui/home/HomeFace.h"
#include "app/ui/workspace/AdvancedView.h"
#include "qtsupport/EventLoop.h"

#include <QApplication>
#include <QDialog>

#include <algorithm>

namespace vexo::uitest {
namespace {

using namespace ui;

// Every control of the window a person can reach with Tab: shown, enabled,
// taking the focus by Tab and not handing it on to another widget.
QList<QWidget*> controlsOf(QWidget& window)
{
    QList<QWidget*> controls;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (widget->window() == &window && widget->isVisible() && widget->isEnabled()
            && (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && widget->focusProxy() == nullptr)
            controls.append(widget);
    }
    return controls;
}

QString nameOf(const QWidget* widget)
{
    if (widget == nullptr)
        return QStringLiteral("(nothing)");
    const QString name = widget->objectName();
    return name.isEmpty() ? QString::fromLatin1(widget->metaObject()->className()) : name;
}

QStringList namesOf(const QList<QWidget*>& widgets)
{
    QStringList names;
    for (const QWidget* widget : widgets)
        names.append(nameOf(widget));
    return names;
}

// A screen reader read the control Tab reached: it was told the control has
// the focus, by a name, before any caret moved in it (a caret moving first
// makes the focus silent).
void expectHeardByName(const ScreenReaderEvents& heard, const QWidget* control, const std::string& what)
{
    const std::vector<ScreenReaderEvents::Move>& moves = heard.moves();
    const auto moveOf = [&moves, control](QAccessible::Event type) {
        return std::find_if(moves.begin(), moves.end(), [control, type](const ScreenReaderEvents::Move& move) {
            return move.type == type && move.object == control;
        });
    };
    const auto focus = moveOf(QAccessible::Focus);
    ASSERT_NE(focus, moves.end()) << what << ": " << nameOf(control).toStdString() << " is not told it has the focus";
    EXPECT_LT(focus - moves.begin(), moveOf(QAccessible::TextCaretMoved) - moves.begin())
        << what << ": " << nameOf(control).toStdString() << "'s caret moves before its focus is told";
    EXPECT_FALSE(focus->name.trimmed().isEmpty()) << what << ": " << nameOf(control).toStdString() << " has no name";
}

class TabOrderTest : public ProgramTest {
protected:
    TabOrderTest() { startProgram(); }

    // Tab from the control named `first` goes round every control of the
    // window exactly once and comes back, and a screen reader reads each one
    // by its name; Shift-Tab goes round the other way. Returns the forward
    // order, from `first`.
    QList<QWidget*> expectTabVisitsEachControlOnce(QWidget& window, const QString& what, const QString& first)
    {
        activate(window);
        const QList<QWidget*> controls = controlsOf(window);
        const auto named = std::find_if(
            controls.begin(), controls.end(), [&first](const QWidget* widget) { return nameOf(widget) == first; });
        EXPECT_NE(named, controls.end()) << what.toStdString() << ": no " << first.toStdString();
        if (named == controls.end())
            return {};
        QWidget* start = *named;
        start->setFocus(Qt::TabFocusReason);
        QList<QWidget*> forward { focused() };
        {
            ScreenReaderEvents heard;
            for (qsizetype press = 0; press < controls.size(); ++press) {
                heard.clear();
                pressKey(Qt::Key_Tab);
                forward.append(focused());
                expectHeardByName(heard, focused(), what.toStdString());
            }
        }
        EXPECT_EQ(forward.back(), start) << what.toStdString() << ": Tab comes back round\n"
                                         << namesOf(forward).join(QLatin1Char('\n')).toStdString();
        forward.removeLast();
        QList<QWidget*> sortedVisited = forward;
        QList<QWidget*> sortedControls = controls;
        std::sort(sortedVisited.begin(), sortedVisited.end());
        std::sort(sortedControls.begin(), sortedControls.end());
        EXPECT_EQ(sortedVisited, sortedControls)
            << what.toStdString() << ": every control once\nvisited:\n"
            << namesOf(forward).join(QLatin1Char('\n')).toStdString() << "\ncontrols:\n"
            << namesOf(controls).join(QLatin1Char('\n')).toStdString();

        QList<QWidget*> backward { focused() };
        for (qsizetype press = 0; press < controls.size(); ++press) {
            pressKey(Qt::Key_Tab, Qt::ShiftModifier);
            backward.append(focused());
        }
        QList<QWidget*> expectedBackward { start };
        for (qsizetype index = forward.size() - 1; index >= 0; --index)
            expectedBackward.append(forward[index]);
        EXPECT_EQ(namesOf(backward), namesOf(expectedBackward)) << what.toStdString() << ": Shift-Tab goes back";
        return forward;
    }

    // `earlier` comes before `later` in the order (both by object name).
    static void expectBefore(const QList<QWidget*>& order, const QString& earlier, const QString& later)
    {
        const QStringList names = namesOf(order);
        const auto first = names.indexOf(earlier);
        const auto second = names.indexOf(later);
        EXPECT_GE(first, 0) << earlier.toStdString();
        EXPECT_GE(second, 0) << later.toStdString();
        EXPECT_LT(first, second) << earlier.toStdString() << " before " << later.toStdString() << "\n"
                                 << names.join(QLatin1Char('\n')).toStdString();
    }
};

TEST_F(TabOrderTest, TheHomeScreenAndTheRemovalSheet)
{
    const QList<QWidget*> home
        = expectTabVisitsEachControlOnce(mainWindow(), QStringLiteral("home"), QStringLiteral("home.scanButton"));
    expectBefore(home, QStringLiteral("home.scanButton"), QStringLiteral("home.uninstallEntry"));

    content().home()->uninstallRow()->click();
    settle();
    auto* sheet = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(sheet, nullptr);
    const QList<QWidget*> rows = expectTabVisitsEachControlOnce(
        *sheet, QStringLiteral("the removal sheet"), QStringLiteral("uninstallSheet.doneButton"));
    expectBefore(rows, QStringLiteral("uninstallSheet.doneButton"), QStringLiteral("uninstallSheet.removeButton"));
    // Escape closes the sheet.
    pressKey(Qt::Key_Escape);
    settle();
    EXPECT_FALSE(content().isShowingUninstall());
}

TEST_F(TabOrderTest, EveryScreenOfTheWorkspaceInReadingOrder)
{
    const QString home = QStringLiteral("workspace.home");
    runPreview();
    analyzeHome();
    for (Screen screen : allScreens) {
        showScreen(screen);
        if (screen == Screen::uninstall)
            inspectAtlas();
        if (screen == Screen::clean)
            qobject_cast<CleanView*>(workspace()->currentScreen())->picker()->setExpanded(true);
        const QList<QWidget*> order = expectTabVisitsEachControlOnce(mainWindow(), rawValue(screen), home);
        // The toolbar, the sidebar, the screen, then the status bar.
        ASSERT_FALSE(order.isEmpty());
        EXPECT_EQ(nameOf(order.back()).toStdString(), "statusBar.consoleSwitch");
        const auto inScreen = std::find_if(order.begin(), order.end(),
            [this](const QWidget* widget) { return workspace()->currentScreen()->isAncestorOf(widget); });
        if (screen == Screen::dashboard) {
            // The Overview's one action, Refresh, stands in the toolbar; its
            // page is a stop of its own, to scroll with the keys.
            expectBefore(order, home, QStringLiteral("overview.refresh"));
            EXPECT_EQ(inScreen, std::find_if(order.begin(), order.end(), [](const QWidget* widget) {
                return nameOf(widget) == QStringLiteral("overview.scroll");
            }));
        }
        ASSERT_NE(inScreen, order.end()) << rawValue(screen).toStdString();
        const auto sidebar = namesOf(order).indexOf(QStringLiteral("workspace.sidebar.list"));
        EXPECT_LT(sidebar, inScreen - order.begin()) << rawValue(screen).toStdString();
    }
    showScreen(Screen::uninstall);
    const QList<QWidget*> applications
        = expectTabVisitsEachControlOnce(mainWindow(), QStringLiteral("Applications"), home);
    expectBefore(applications, QStringLiteral("applications.filterField"), QStringLiteral("applications.list"));
    expectBefore(applications, QStringLiteral("applications.list"), QStringLiteral("applications.closeButton"));
    expectBefore(applications, QStringLiteral("applications.closeButton"), QStringLiteral("applications.bundleToggle"));
    expectBefore(
        applications, QStringLiteral("applications.leftoverCheckBox"), QStringLiteral("applications.moveButton"));

    showScreen(Screen::clean);
    // From "Preview cleanup", as a person who just previewed goes on.
    const QList<QWidget*> clean
        = expectTabVisitsEachControlOnce(mainWindow(), QStringLiteral("Clean"), QStringLiteral("clean.preview"));
    expectBefore(clean, QStringLiteral("clean.preview"), QStringLiteral("clean.search"));
    expectBefore(clean, QStringLiteral("clean.search"), QStringLiteral("clean.sectionHeader"));
    expectBefore(clean, QStringLiteral("clean.sectionHeader"), QStringLiteral("clean.sectionRows"));

    model().setConsoleVisible(true);
    settle();
    const QList<QWidget*> withConsole
        = expectTabVisitsEachControlOnce(mainWindow(), QStringLiteral("the console"), home);
    expectBefore(withConsole, QStringLiteral("clean.sectionRows"), QStringLiteral("console.filter"));
    expectBefore(withConsole, QStringLiteral("console.output"), QStringLiteral("statusBar.consoleSwitch"));
}

TEST_F(TabOrderTest, TheSettingsWindow)
{
    forEachSettingsTab([this](QWidget& settings, const QString& tab) {
        EXPECT_FALSE(expectTabVisitsEachControlOnce(settings, tab, QStringLiteral("qt_tabwidget_tabbar")).isEmpty());
    });
}

} // namespace
} // namespace vexo::uitest
