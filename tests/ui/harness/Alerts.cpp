/*
 * Waits for a modal alert and clicks one of its buttons; a null from the first step can go
 * straight into the second, which checks for it.
 */
#include "ui/harness/Alerts.h"

#include "qtsupport/EventLoop.h"

#include <QAbstractButton>
#include <QApplication>
#include "app/ui/kit/widgets/Alert.h"
#include <gtest/gtest.h>

namespace vexo::uitest {

ui::Alert* activeAlert()
{
    // A timeout does not leave the function, so the cast below then returns null.
    EXPECT_TRUE(test::spinUntil(
        [] { return qobject_cast<ui::Alert*>(QApplication::activeModalWidget()); }, test::defaultWait, "an alert"));
    return qobject_cast<ui::Alert*>(QApplication::activeModalWidget());
}

void press(ui::Alert* alert, const char* role)
{
    ASSERT_NE(alert, nullptr);
    auto* answer = alert->findChild<QAbstractButton*>(alert->objectName() + QLatin1String(role));
    ASSERT_NE(answer, nullptr) << role;
    answer->click();
}

} // namespace vexo::uitest
