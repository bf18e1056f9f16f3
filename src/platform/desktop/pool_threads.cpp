#include "platform/desktop/pool_threads.h"

#include <dirent.h>

#include <QThreadPool>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

namespace velmora::desktop {

namespace {

// The name QThreadPool gives its threads, as the kernel keeps it (15 bytes).
constexpr char kPoolThreadName[] = "Thread (pooled)";

}  // namespace

int PoolThreadCount() {
    DIR* tasks = ::opendir("/proc/self/task");
    if (!tasks) return -1;
    int count = 0;
    while (const dirent* entry = ::readdir(tasks)) {
        if (entry->d_name[0] == '.') continue;
        char path[300];
        std::snprintf(path, sizeof path, "/proc/self/task/%s/comm", entry->d_name);
        std::FILE* comm = std::fopen(path, "r");
        if (!comm) continue;  // ended meanwhile
        char name[32] = {};
        const bool read = std::fgets(name, sizeof name, comm) != nullptr;
        std::fclose(comm);
        if (read && std::strncmp(name, kPoolThreadName, sizeof kPoolThreadName - 1) == 0 &&
            (name[sizeof kPoolThreadName - 1] == '\n' || name[sizeof kPoolThreadName - 1] == 0))
            ++count;
    }
    ::closedir(tasks);
    return count;
}

bool EndPoolThreads(int timeoutMs) {
    QThreadPool::globalInstance()->waitForDone();
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (true) {
        const int running = PoolThreadCount();
        if (running == 0) return true;
        if (running < 0 || std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

}  // namespace velmora::desktop
