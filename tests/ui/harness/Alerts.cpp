#include "ui/harness/Alerts.h"

#include "qtsupport/EventLoop.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <gtest/gtest.h>

namespace vexo::uitest {

QMessageBox* activeAlert()
{
    EXPECT_TRUE(test::spinUntil(
        [] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); }, test::defaultWait, "an alert"));
    return qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
}

void press(QMessageBox* alert, const char* role)
{
    ASSERT_NE(alert, nullptr);
    auto* answer = alert->findChild<QAbstractButton*>(alert->objectName() + QLatin1String(role));
    ASSERT_NE(answer, nullptr) << role;
    answer->click();
}

} // namespace vexo::uitest
