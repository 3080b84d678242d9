#include "app/platform/QuitRunningCopies.h"

#include <QPointer>
#include <QPromise>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace vexo {
namespace {

struct QuitWait {
    RunningApplications& service;
    std::vector<RunningCopy> copies;
    QPointer<QObject> context;
    // Ends cancelled when the last timer holding it is dropped with its context.
    QPromise<bool> promise;
};

void look(const std::shared_ptr<QuitWait>& wait, int pass)
{
    // The first copy still running ends the pass.
    const bool allEnded = std::all_of(wait->copies.begin(), wait->copies.end(),
        [&](const RunningCopy& copy) { return wait->service.isTerminated(copy); });
    if (allEnded || pass == quitPasses || !wait->context) {
        wait->promise.addResult(allEnded);
        wait->promise.finish();
        return;
    }
    QTimer::singleShot(wait->service.checkInterval(), wait->context.data(), [wait, pass] { look(wait, pass + 1); });
}

} // namespace

QFuture<bool> quitRunningCopies(RunningApplications& service, std::vector<RunningCopy> copies, QObject* context)
{
    for (const RunningCopy& copy : copies)
        service.terminate(copy);
    auto wait = std::make_shared<QuitWait>(QuitWait { service, std::move(copies), context, {} });
    wait->promise.start();
    QFuture<bool> future = wait->promise.future();
    look(wait, 0);
    return future;
}

} // namespace vexo
