#pragma once

#include "ui/harness/UiTest.h"

#include "app/ui/workspace/AdvancedView.h"
#include "app/ui/workspace/ScreenFactory.h"

#include <QLineEdit>
#include <QPointer>
#include <QSize>

#include <memory>
#include <vector>

namespace vexo::uitest {

// A screen with private state of its own: a text field.
class StatefulScreen : public QWidget {
    Q_OBJECT

public:
    explicit StatefulScreen(QWidget* parent)
        : QWidget(parent)
        , field(new QLineEdit(this))
    {
    }

    QLineEdit* field;
};

// Screen tests over the real model: a workspace whose factory records every
// screen it makes, shown at a window size.
class WorkspaceTest : public UiTest {
protected:
    struct Made {
        ui::Screen screen;
        QPointer<StatefulScreen> widget;
    };

    // A factory that makes a StatefulScreen for every screen and records it.
    ui::ScreenFactory recordingFactory();
    // How many screens of this kind the factory made.
    int madeCount(ui::Screen screen) const;

    // The workspace with the recording factory (or the given one), as the
    // window would show it: isShowingDetails set, shown at `size`.
    ui::AdvancedView& openWorkspace(QSize size = { 1000, 760 });
    ui::AdvancedView& openWorkspace(ui::ScreenFactory factory, QSize size = { 1000, 760 });

    void clickRow(ui::Screen screen);
    template <typename T> T* child(const QString& objectName) const
    {
        return view->findChild<T*>(objectName);
    }

    std::vector<Made> made;
    std::unique_ptr<ui::AdvancedView> view;
};

} // namespace vexo::uitest
