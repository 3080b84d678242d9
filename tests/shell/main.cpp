/*
 * Runs the tests under one QApplication, with the platform, fonts and home object set up before it
 * exists and the style applied before any test runs.
 */
#include "app/ui/kit/style/HouseStyle.h"
#include "qtsupport/QtTestSetup.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Widgets need a display; the offscreen platform needs none.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    vexo::test::useTestFonts();
    const vexo::test::ProgramHome home;
    QApplication application(argc, argv);
    vexo::test::prepareQtTests();
    vexo::ui::useHouseStyle();
    return RUN_ALL_TESTS();
}
