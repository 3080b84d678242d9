#include "app/platform/WorkPools.h"

#include "core/platform/ProcessorCount.h"

#include <QDeadlineTimer>
#include <QThread>
#include <QtGlobal>

#include <algorithm>

namespace vexo {
namespace {

std::unique_ptr<QThreadPool> makePool(const QString& name, int threads, QThread::Priority priority)
{
    auto pool = std::make_unique<QThreadPool>();
    pool->setObjectName(name);
    pool->setMaxThreadCount(threads);
    pool->setThreadPriority(priority);
    return pool;
}

} // namespace

WorkPools::WorkPools()
    : WorkPools(std::max(4, usableProcessorCount()), 2)
{
}

WorkPools::WorkPools(int userInitiatedThreads, int utilityThreads)
    : userInitiated_(
        makePool(QStringLiteral("user-initiated"), std::max(4, userInitiatedThreads), QThread::NormalPriority))
    , utility_(makePool(QStringLiteral("utility"), std::max(2, utilityThreads), QThread::LowPriority))
{
    userInitiated_->setStackSize(userInitiatedStackSize);
}

WorkPools::~WorkPools()
{
    if (!hasTimedOut_ && finish(quitWait))
        return;
    qWarning("Work was still running at quit; it is abandoned.");
    // A QThreadPool's destructor waits without a limit; the process is ending,
    // so the pools are left to it instead.
    if (userInitiated_->activeThreadCount() > 0)
        static_cast<void>(userInitiated_.release());
    if (utility_->activeThreadCount() > 0)
        static_cast<void>(utility_.release());
}

bool WorkPools::finish(std::chrono::milliseconds limit)
{
    userInitiated_->clear();
    utility_->clear();
    const QDeadlineTimer deadline(limit);
    const bool userInitiatedDone = userInitiated_->waitForDone(static_cast<int>(deadline.remainingTime()));
    const bool utilityDone = utility_->waitForDone(static_cast<int>(std::max<qint64>(0, deadline.remainingTime())));
    hasTimedOut_ = !(userInitiatedDone && utilityDone);
    return !hasTimedOut_;
}

} // namespace vexo
