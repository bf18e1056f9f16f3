// Qt's pool threads ended before the process checks its memory.

#include "platform/desktop/pool_threads.h"

#include <gtest/gtest.h>

#include <QSemaphore>
#include <QThreadPool>
#include <atomic>
#include <chrono>
#include <thread>

namespace velmora::desktop {
namespace {

TEST(PoolThreads, EndingThePoolLeavesNoneOfItsThreadsRunningAndCountsNoOtherThread) {
    ASSERT_TRUE(EndPoolThreads(5000));  // whatever earlier tests left
    ASSERT_EQ(PoolThreadCount(), 0);
    // A thread of the program's own is not the pool's.
    std::atomic<bool> stop{false};
    std::thread own([&stop] {
        while (!stop) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    QSemaphore started;
    QSemaphore release;
    const int work = 3;
    QThreadPool::globalInstance()->setMaxThreadCount(std::max(work, QThread::idealThreadCount()));
    for (int i = 0; i < work; ++i)
        QThreadPool::globalInstance()->start([&] {
            started.release();
            release.acquire();
        });
    ASSERT_TRUE(started.tryAcquire(work, 5000));
    EXPECT_EQ(PoolThreadCount(), work);
    release.release(work);
    EXPECT_TRUE(EndPoolThreads(5000));
    EXPECT_EQ(PoolThreadCount(), 0);
    // An idle thread, kept by the pool for the next work, ends as well.
    QThreadPool::globalInstance()->start([&started] { started.release(); });
    ASSERT_TRUE(started.tryAcquire(1, 5000));
    EXPECT_EQ(PoolThreadCount(), 1);
    EXPECT_TRUE(EndPoolThreads(5000));
    EXPECT_EQ(PoolThreadCount(), 0);
    stop = true;
    own.join();
    QThreadPool::globalInstance()->setMaxThreadCount(QThread::idealThreadCount());
}

}  // namespace
}  // namespace velmora::desktop
