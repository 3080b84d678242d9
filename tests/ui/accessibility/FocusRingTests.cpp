#include "ui/accessibility/ProgramFixture.h"
#include "ui/harness/Keyboard.h"

#include "app/model/AppModel.h"
#include "app/ui/workspace/AdvancedView.h"
#include "app/ui/workspace/Sidebar.h"
#include "app/ui/workspace/SidebarList.h"
#include "qtsupport/EventLoop.h"

#include <QListView>

#include <algorithm>

namespace vexo::uitest {
namespace {

using namespace ui;

// The ring a keyboard user follows on the painted rows: the sidebar, the
// Clean report, the Storage entries and the application list.
class FocusRingTest : public ProgramTest {
protected:
    FocusRingTest() { startProgram(); }

    // Tabs to the list and moves down a row: a line down the row's side looks
    // different while the list has the focus than once Tab moved on.
    void expectRingOnRow(const QString& listName, const QString& screenshot)
    {
        auto* list = qobject_cast<QListView*>(tabTo(listName));
        ASSERT_NE(list, nullptr);
        pressKey(Qt::Key_Down);
        const QRect row = list->visualRect(list->currentIndex());
        ASSERT_TRUE(row.isValid());
        saveScreenshots(mainWindow(), screenshot);
        const QImage focusedRow = list->viewport()->grab(row).toImage();
        pressKey(Qt::Key_Tab);
        ASSERT_NE(focused(), list);
        const QImage unfocusedRow = list->viewport()->grab(row).toImage();
        int longestChange = 0;
        for (int x = 0; x < focusedRow.width() / 4; ++x) {
            int changed = 0;
            for (int y = 0; y < focusedRow.height(); ++y) {
                if (focusedRow.pixel(x, y) != unfocusedRow.pixel(x, y))
                    ++changed;
            }
            longestChange = std::max(longestChange, changed);
        }
        EXPECT_GT(longestChange, focusedRow.height() / 2) << listName.toStdString() << ": no ring down the row's side";
    }
};

TEST_F(FocusRingTest, TheKeyboardsRowCarriesTheRingInEveryPaintedList)
{
    openWorkspace();
    expectRingOnRow(QStringLiteral("workspace.sidebar.list"), QStringLiteral("accessibility-focus-sidebar"));
    runPreview();
    showScreen(Screen::clean);
    expectRingOnRow(QStringLiteral("clean.sectionRows"), QStringLiteral("accessibility-focus-clean"));
    analyzeHome();
    showScreen(Screen::analyze);
    expectRingOnRow(QStringLiteral("storage.entryRows"), QStringLiteral("accessibility-focus-storage"));
    showScreen(Screen::uninstall);
    expectRingOnRow(QStringLiteral("applications.list"), QStringLiteral("accessibility-focus-applications"));
}

} // namespace
} // namespace vexo::uitest
