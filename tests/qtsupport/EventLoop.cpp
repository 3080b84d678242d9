#include "EventLoop.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

namespace vexo::test {

::testing::AssertionResult spinUntil(
    const std::function<bool()>& condition, std::chrono::milliseconds limit, const char* what)
{
    QElapsedTimer elapsed;
    elapsed.start();
    while (!condition()) {
        if (elapsed.elapsed() > limit.count())
            return ::testing::AssertionFailure() << what << " did not come true within " << limit.count() << " ms";
        // A short nested loop: it sleeps until an event arrives or the tick ends.
        QEventLoop loop;
        QTimer::singleShot(std::chrono::milliseconds(2), &loop, &QEventLoop::quit);
        loop.exec();
    }
    return ::testing::AssertionSuccess();
}

void processPostedEvents()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

} // namespace vexo::test
