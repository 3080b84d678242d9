#include "ui/harness/Keyboard.h"

#include "qtsupport/EventLoop.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace vexo::uitest {

QWidget* focused()
{
    return QApplication::focusWidget();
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
    ASSERT_TRUE(test::spinUntil([] { return QApplication::activeModalWidget() != nullptr; }, test::defaultWait,
        "an alert"));
    QWidget* alert = QApplication::activeModalWidget();
    activate(*alert);
    const QString button = alert->objectName() + QLatin1String(role);
    // The alert's buttons take the focus in turn; a few presses go round them.
    ASSERT_NE(tabTo(button, 8), nullptr);
    pressKey(Qt::Key_Space);
}

} // namespace vexo::uitest
