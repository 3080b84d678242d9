#pragma once

#include <QFuture>
#include <QFutureWatcher>
#include <QObject>

#include <type_traits>
#include <utility>

namespace vexo::ui {

// Calls `onResult` on `receiver`'s thread once `future` has finished with a
// result (or, for QFuture<void>, finished without being cancelled), as
// QFuture::then(receiver, …) does; but a receiver destroyed first simply never
// hears of it. Qt 6.4's continuation asserts instead when its context has gone,
// which a window closed while a run goes on would otherwise meet.
template <typename T, typename Function>
void whenFinished(const QFuture<T>& future, QObject* receiver, Function onResult)
{
    auto* watcher = new QFutureWatcher<T>(receiver);
    QObject::connect(watcher, &QFutureWatcherBase::finished, receiver,
        [watcher, onResult = std::move(onResult)]() mutable {
            watcher->deleteLater();
            if (watcher->isCanceled())
                return;
            if constexpr (std::is_void_v<T>) {
                onResult();
            } else {
                if (watcher->future().resultCount() > 0)
                    onResult(watcher->result());
            }
        });
    watcher->setFuture(future);
}

} // namespace vexo::ui
