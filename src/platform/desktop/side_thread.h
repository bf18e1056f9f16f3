#pragma once

// A helper thread that starts on another processor than its caller's.
//
// Linux first puts a new thread on the processor of the thread that makes
// it. On a two-processor machine the new thread then often took that
// processor from the program's main thread at once, and the main thread
// stood still for 3 to 5 ms, until the scheduler's next balancing moved one
// of them to the other processor, idle all that time: a thread meant to
// save the main thread some milliseconds cost it more than it saved. A
// SideThread is made with its caller's processor left out of the
// processors it may start on; once running, it takes back every processor
// the process may use, so that from then on the scheduler places it as any
// other thread. With one processor allowed it starts where the system puts
// it.

#include <pthread.h>
#include <sched.h>

#include <functional>

namespace velmora::desktop {

class SideThread {
public:
    // How the thread is made: pthread_create, or a test's stand-in.
    using Create = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);

    // Runs `job` on the new thread (an exception it throws is dropped). If
    // the system refuses a thread, nothing runs: started() is false, and
    // the caller's own path does the work when it needs it.
    explicit SideThread(std::function<void()> job, Create create = &pthread_create);
    ~SideThread();  // joins
    SideThread(const SideThread&) = delete;
    SideThread& operator=(const SideThread&) = delete;

    bool started() const { return started_; }
    // Waits until the job is done; returns at once if it never started or
    // was joined already.
    void join();
    // The processor the caller ran on when the thread was made, and the one
    // the thread began on (-1 if unknown; the second is read once joined).
    int callersProcessor() const { return here_; }
    int firstProcessor() const { return first_; }

private:
    static void* Run(void* self);

    std::function<void()> job_;
    cpu_set_t allowed_{};  // every processor the process may use
    bool restrict_ = false;
    int here_ = -1;
    int first_ = -1;
    pthread_t thread_{};
    bool started_ = false;
};

}  // namespace velmora::desktop
