#include "QtTestSetup.h"

#include <QLocale>

namespace vexo::test {

void prepareQtTests()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

} // namespace vexo::test
