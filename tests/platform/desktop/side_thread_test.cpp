#include "platform/desktop/side_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <stdexcept>
#include <thread>

namespace velmora::desktop {
namespace {

// The caller kept to its processor and one other, for the test's time.
class TwoProcessors {
public:
    TwoProcessors() {
        sched_getaffinity(0, sizeof before_, &before_);
        if (CPU_COUNT(&before_) < 2) return;
        const int here = sched_getcpu();
        CPU_ZERO(&pair_);
        CPU_SET(here, &pair_);
        for (int c = 0; c < CPU_SETSIZE; ++c)
            if (c != here && CPU_ISSET(c, &before_)) {
                CPU_SET(c, &pair_);
                break;
            }
        ok_ = sched_setaffinity(0, sizeof pair_, &pair_) == 0;
    }
    ~TwoProcessors() {
        if (ok_) sched_setaffinity(0, sizeof before_, &before_);
    }
    bool ok() const { return ok_; }
    const cpu_set_t& pair() const { return pair_; }

private:
    cpu_set_t before_{};
    cpu_set_t pair_{};
    bool ok_ = false;
};

TEST(SideThread, RunsItsJobElsewhereThenMayUseEveryProcessorOfTheProcess) {
    TwoProcessors two;
    if (!two.ok()) GTEST_SKIP() << "one processor only";
    // A few times, the caller busy meanwhile as the main thread is: the
    // scheduler is free to do otherwise when asked nothing.
    for (int round = 0; round < 20; ++round) {
        std::thread::id ranOn;
        cpu_set_t mask{};
        std::atomic<bool> running{false};
        SideThread t([&] {
            ranOn = std::this_thread::get_id();
            sched_getaffinity(0, sizeof mask, &mask);
            running = true;
        });
        ASSERT_TRUE(t.started());
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
        while (!running && std::chrono::steady_clock::now() < until) {
        }
        t.join();
        EXPECT_NE(ranOn, std::this_thread::get_id());
        ASSERT_GE(t.callersProcessor(), 0);
        EXPECT_NE(t.firstProcessor(), t.callersProcessor()) << "round " << round;
        EXPECT_TRUE(CPU_ISSET(t.firstProcessor(), &two.pair()));
        EXPECT_TRUE(CPU_EQUAL(&mask, &two.pair())) << "round " << round;
    }
}

TEST(SideThread, TheDestructorWaitsForTheJobAndJoinCanBeCalledAgain) {
    std::atomic<bool> done{false};
    {
        SideThread t([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            done = true;
        });
        EXPECT_TRUE(t.started());
    }
    EXPECT_TRUE(done);
    SideThread t([] { throw std::runtime_error("dropped"); });
    t.join();
    t.join();
    EXPECT_FALSE(t.started());
}

// A thread refused outright runs nothing; one refused only its first
// processors starts anywhere.
int Refuse(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*) { return EAGAIN; }
int RefuseProcessors(pthread_t* t, const pthread_attr_t* attr, void* (*run)(void*), void* arg) {
    return attr ? EINVAL : pthread_create(t, nullptr, run, arg);
}

TEST(SideThread, ARefusedThreadRunsNothingAndRefusedProcessorsAreDoneWithout) {
    struct Case {
        SideThread::Create create;
        bool runs;
    };
    for (const Case c : {Case{&Refuse, false}, Case{&RefuseProcessors, true}}) {
        std::atomic<bool> ran{false};
        SideThread t([&] { ran = true; }, c.create);
        EXPECT_EQ(t.started(), c.runs);
        t.join();
        EXPECT_EQ(ran, c.runs);
    }
}

}  // namespace
}  // namespace velmora::desktop
