#include "ui/harness/UiTest.h"

#include "app/model/SystemWording.h"
#include "qtsupport/QtTestSetup.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <ctime>

// The screens' tests run in one QApplication on the offscreen platform, with
// a fixed time zone, locale and fonts so texts and screenshots are the same anywhere,
// and with this system's wording installed as the program installs it, so
// they check (and the screenshots show) the texts a user reads.
int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("TZ", "UTC");
    qputenv("LANG", "C.UTF-8");
    qputenv("LC_ALL", "C.UTF-8");
    qputenv("VEXO_REDUCE_MOTION", "1");
    tzset();
    vexo::test::useTestFonts();
    const vexo::test::ProgramHome home;

    QApplication application(argc, argv);
    vexo::uitest::prepareApplication();
    const vexo::SystemWording wording;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
