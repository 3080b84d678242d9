#include "ui/workspace/WorkspaceFixture.h"

#include "app/ui/workspace/Sidebar.h"
#include "app/ui/workspace/SidebarList.h"
#include "qtsupport/EventLoop.h"

#include <QTest>

#include <algorithm>

namespace vexo::uitest {

using namespace ui;

ScreenFactory WorkspaceTest::recordingFactory()
{
    ScreenFactory factory;
    for (Screen screen : allScreens) {
        factory.add(screen, [this, screen](AppModel&, const UiServices&, QWidget* parent) {
            auto* widget = new StatefulScreen(parent);
            made.push_back({ screen, widget });
            return widget;
        });
    }
    return factory;
}

int WorkspaceTest::madeCount(Screen screen) const
{
    return static_cast<int>(std::count_if(made.begin(), made.end(), [screen](const Made& m) { return m.screen == screen; }));
}

AdvancedView& WorkspaceTest::openWorkspace(QSize size) { return openWorkspace(recordingFactory(), size); }

AdvancedView& WorkspaceTest::openWorkspace(ScreenFactory factory, QSize size)
{
    model().setShowingDetails(true);
    view = std::make_unique<AdvancedView>(model(), services(), std::move(factory));
    view->resize(size);
    view->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    test::processPostedEvents();
    return *view;
}

void WorkspaceTest::clickRow(Screen screen)
{
    SidebarList* list = view->sidebar()->list();
    const QRect row = list->rowRect(screen);
    // The row's far corner: the whole row takes clicks, not only its texts.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.bottomRight() - QPoint(4, 4));
    // Replaced screens are deleted later.
    test::processPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace vexo::uitest
