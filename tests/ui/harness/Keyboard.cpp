#include "ui/harness/Keyboard.h"

#include "qtsupport/EventLoop.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

namespace vexo::uitest {

QWidget* focused()
{
    return QApplication::focusWidget();
}

std::string focusName()
{
    const QWidget* widget = focused();
    if (widget == nullptr)
        return "(nothing)";
    return widget->objectName().isEmpty() ? widget->metaObject()->className() : widget->objectName().toStdString();
}

void activate(QWidget& window)
{
    window.show();
    window.raise();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window)) << window.objectName().toStdString();
}

void pressKey(int key, Qt::KeyboardModifiers modifiers)
{
    QWidget* target = focused();
    if (target == nullptr)
        target = QApplication::activeWindow();
    ASSERT_NE(target, nullptr) << "nothing takes keys";
    if (key == Qt::Key_Menu && modifiers == Qt::NoModifier) {
        // The desktop's window system turns the menu key into a context menu
        // for the focus widget at its cursor; the offscreen one does not.
        const QPoint position = target->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, position, target->mapToGlobal(position));
        QCoreApplication::sendEvent(target, &menu);
        test::processPostedEvents();
        return;
    }
    // Through the window, as the window system delivers keys: shortcuts and
    // the focus widget see it as they would.
    QWindow* window = target->window()->windowHandle();
    if (window != nullptr)
        QTest::keyClick(window, static_cast<Qt::Key>(key), modifiers);
    else
        QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
    test::processPostedEvents();
}

void typeText(const QString& text)
{
    QWidget* target = focused();
    ASSERT_NE(target, nullptr) << "nothing takes keys";
    QTest::keyClicks(target, text);
    test::processPostedEvents();
}

QWidget* tabTo(const QString& objectName, int limit)
{
    for (int presses = 0; presses <= limit; ++presses) {
        if (QWidget* widget = focused(); widget != nullptr && widget->objectName() == objectName)
            return widget;
        pressKey(Qt::Key_Tab);
    }
    ADD_FAILURE() << "Tab never reached " << objectName.toStdString();
    return nullptr;
}

void answerAlertByKeyboard(const char* role)
{
    ASSERT_TRUE(
        test::spinUntil([] { return QApplication::activeModalWidget() != nullptr; }, test::defaultWait, "an alert"));
    QWidget* alert = QApplication::activeModalWidget();
    activate(*alert);
    const QString button = alert->objectName() + QLatin1String(role);
    // The alert's buttons take the focus in turn; a few presses go round them.
    ASSERT_NE(tabTo(button, 8), nullptr);
    pressKey(Qt::Key_Space);
}

} // namespace vexo::uitest
