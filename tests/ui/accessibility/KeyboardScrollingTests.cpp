#include "ui/accessibility/ProgramFixture.h"
#include "ui/harness/Keyboard.h"

#include "app/model/AppModel.h"
#include "app/shell/SettingsWindow.h"
#include "app/ui/kit/access/ReadingOrder.h"
#include "app/ui/workspace/AdvancedView.h"
#include "qtsupport/EventLoop.h"

#include <QAbstractButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>

namespace vexo::uitest {
namespace {

using namespace ui;

constexpr int shortPage = 120;

// The page of `root` that scrolls (the tallest shown scroll area), made
// short enough to have more than it shows, as in a small window.
QScrollArea* scrollingPage(QWidget& root)
{
    QScrollArea* page = qobject_cast<QScrollArea*>(&root);
    for (auto* area : root.findChildren<QScrollArea*>()) {
        if (area->isVisible() && (page == nullptr || area->height() > page->height()))
            page = area;
    }
    if (page != nullptr) {
        page->setMaximumHeight(shortPage);
        test::processPostedEvents();
    }
    return page;
}

// Where a keyboard user's focus is on the page: the page itself when Tab
// stops at it, else its first button (which leaves Page Down to the page).
QWidget* focusOnPage(QScrollArea& page)
{
    if (isTabStop(page))
        return &page;
    for (QWidget* stop : tabStops(*page.widget())) {
        if (qobject_cast<QAbstractButton*>(stop) != nullptr)
            return stop;
    }
    return nullptr;
}

class KeyboardScrollingTest : public ProgramTest {
protected:
    KeyboardScrollingTest() { startProgram(); }

    void expectScrollsWithKeys(QWidget& root, const std::string& what, bool byArrows)
    {
        SCOPED_TRACE(what);
        QScrollArea* page = scrollingPage(root);
        ASSERT_NE(page, nullptr) << "nothing to scroll";
        QScrollBar* bar = page->verticalScrollBar();
        ASSERT_GT(bar->maximum(), 0);
        bar->setValue(0);
        QWidget* start = focusOnPage(*page);
        ASSERT_NE(start, nullptr);
        activate(*root.window());
        if (start == page)
            ASSERT_NE(tabTo(page->objectName()), nullptr);
        else
            start->setFocus(Qt::TabFocusReason);
        pressKey(Qt::Key_PageDown);
        EXPECT_GT(bar->value(), 0) << "Page Down";
        const int paged = bar->value();
        pressKey(Qt::Key_PageUp);
        EXPECT_LT(bar->value(), paged) << "Page Up";
        if (byArrows) {
            saveScreenshots(*root.window(), QStringLiteral("accessibility-page-focus-") + QString::fromStdString(what));
            const int before = bar->value();
            pressKey(Qt::Key_Down);
            EXPECT_GT(bar->value(), before) << "Down";
        }
    }
};

TEST_F(KeyboardScrollingTest, EveryScrollingPageScrollsWithPageKeysAndItsOwnFocusWithArrows)
{
    expectScrollsWithKeys(showScreen(Screen::dashboard), "Overview", true);
    expectScrollsWithKeys(showScreen(Screen::history), "History", true);
    runPreview();
    expectScrollsWithKeys(showScreen(Screen::clean), "Clean", false);
    analyzeHome();
    expectScrollsWithKeys(showScreen(Screen::analyze), "Storage", false);
    showScreen(Screen::uninstall);
    inspectAtlas();
    expectScrollsWithKeys(*workspace()->currentScreen(), "Applications", false);
}

} // namespace
} // namespace vexo::uitest
