/*
 * Runs the tests with a ProgramHome that is made before the QCoreApplication and outlives it.
 */
#include "qtsupport/QtTestSetup.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    const vexo::test::ProgramHome home;
    QCoreApplication application(argc, argv);
    vexo::test::prepareQtTests();
    return RUN_ALL_TESTS();
}
