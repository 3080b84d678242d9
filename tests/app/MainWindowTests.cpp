#include "app/MainWindow.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace vexo {
namespace {

TEST(MainWindow, OpensWithTitleAndSizes)
{
    int argc = 1;
    char name[] = "app_tests";
    char* argv[] = {name, nullptr};
    QApplication application(argc, argv);

    MainWindow window;
    window.show();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Vexo Cleaner"));
    EXPECT_EQ(window.size(), QSize(1000, 760));
    EXPECT_EQ(window.minimumSize(), QSize(920, 720));
    EXPECT_NE(window.centralWidget(), nullptr);
}

} // namespace
} // namespace vexo
