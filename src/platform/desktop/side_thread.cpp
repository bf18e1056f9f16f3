#include "platform/desktop/side_thread.h"

#include <utility>

namespace velmora::desktop {

SideThread::SideThread(std::function<void()> job, Create create) : job_(std::move(job)) {
    cpu_set_t others{};
    CPU_ZERO(&allowed_);
    here_ = sched_getcpu();
    if (here_ >= 0 && here_ < CPU_SETSIZE &&
        sched_getaffinity(0, sizeof allowed_, &allowed_) == 0 && CPU_ISSET(here_, &allowed_) &&
        CPU_COUNT(&allowed_) > 1) {
        others = allowed_;
        CPU_CLR(here_, &others);
        restrict_ = true;
    }
    pthread_attr_t attr;
    if (pthread_attr_init(&attr) != 0) return;
    if (restrict_ && pthread_attr_setaffinity_np(&attr, sizeof others, &others) != 0)
        restrict_ = false;
    started_ = create(&thread_, &attr, &SideThread::Run, this) == 0;
    pthread_attr_destroy(&attr);
    // Refused with its attributes (its first processors taken offline
    // meanwhile, say): once more as a plain thread.
    if (!started_) {
        restrict_ = false;
        started_ = create(&thread_, nullptr, &SideThread::Run, this) == 0;
    }
}

SideThread::~SideThread() { join(); }

void SideThread::join() {
    if (!started_) return;
    pthread_join(thread_, nullptr);
    started_ = false;
}

void* SideThread::Run(void* self) {
    auto& t = *static_cast<SideThread*>(self);
    t.first_ = sched_getcpu();
    if (t.restrict_) pthread_setaffinity_np(pthread_self(), sizeof t.allowed_, &t.allowed_);
    try {
        t.job_();
    } catch (...) {
    }
    return nullptr;
}

}  // namespace velmora::desktop
