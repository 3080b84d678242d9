#pragma once

#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <future>

namespace vexo::test {

// Keeps every thread of a pool busy while it lives, so work sent to the pool
// meanwhile waits. A quick job can otherwise finish before its caller looks
// at the state it published for the wait.
class PoolBlocker {
public:
    explicit PoolBlocker(QThreadPool& pool)
    {
        const std::shared_future<void> opened = gate_.get_future().share();
        for (int i = 0; i < pool.maxThreadCount(); ++i)
            static_cast<void>(QtConcurrent::run(&pool, [opened] { opened.wait(); }));
    }
    ~PoolBlocker() { gate_.set_value(); }
    PoolBlocker(const PoolBlocker&) = delete;
    PoolBlocker& operator=(const PoolBlocker&) = delete;

private:
    std::promise<void> gate_;
};

} // namespace vexo::test
