#pragma once

#include <QFuture>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

// Waiting in tests without blocking the event loop: queued calls, timers and
// future continuations keep running while a test waits for them.
namespace vexo::test {

inline constexpr std::chrono::milliseconds defaultWait { 10000 };

// Runs the calling thread's event loop until `condition` holds; fails when
// `limit` passes first, naming `what`.
::testing::AssertionResult spinUntil(const std::function<bool()>& condition,
    std::chrono::milliseconds limit = defaultWait, const char* what = "the condition");

// Runs the event loop until the future has finished (its continuations too,
// when it is one); fails after `limit`:
//   ASSERT_TRUE(test::finishes(model.bootstrap()));
template <typename T>
::testing::AssertionResult finishes(const QFuture<T>& future, std::chrono::milliseconds limit = defaultWait)
{
    return spinUntil([&future] { return future.isFinished(); }, limit, "the future");
}

// Delivers every event already posted to this thread (queued calls included),
// then returns.
void processPostedEvents();

} // namespace vexo::test
