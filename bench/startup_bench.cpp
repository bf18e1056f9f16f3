// Start-up harness: starts the real program offscreen on a program folder
// of N tasks and reports the time from the start of the process to its
// first painted frame with data, painted whole (the program tells it on
// standard error when VELMORA_TRACE_START is set, once the paint is done;
// builds before this line was moved told it as the paint began, without
// the drawing), the CPU time of all its threads and its resident memory
// then (the CPU time as the program counts it, on the line after, where the
// build tells it: threads that ended are gone from /proc; else the live
// threads' count); the same
// for a minimal Qt window started the same way (this program itself with
// --minimal-window), the floor any Qt program pays. With --planning, the
// program enters the planning page after that first frame, and the times and
// resident memory are read at the first paint of its grid instead.
//
//   startup_bench [--planning] [RUNS] [TASKS...]   defaults: 15 runs, 10000 100000
//   VELMORA_BENCH_PROGRAM=/other/velmora startup_bench ...   another build
//
// Pin it to two cores (taskset -c 0,1): the children inherit the mask.

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "scale_fixture.h"

namespace {

constexpr char kLine[] = "first data paint";
constexpr char kPlanningLine[] = "planning painted";

// The minimal window: a QWidget of the main window's size with one line of
// text (the fonts every window with text loads), shown, and the same line
// once its first frame is painted whole (label included), as the program
// tells it: from the event loop, after the paint.
class Minimal : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        if (told_) return;
        told_ = true;
        QMetaObject::invokeMethod(
            this,
            [] {
                std::fprintf(stderr, "%s\n", kLine);
                std::fflush(stderr);
            },
            Qt::QueuedConnection);
    }
    bool told_ = false;
};

int RunMinimalWindow(int argc, char** argv) {
    QApplication app(argc, argv);
    Minimal window;
    window.resize(800, 600);
    auto* label = new QLabel(QStringLiteral("Aujourd'hui"), &window);
    label->move(20, 20);
    window.show();
    return app.exec();
}

struct Sample {
    double ms = -1;
    double cpuMs = 0;
    double rssMb = 0;
};

// The CPU time of every thread of the child so far (the scheduler's own
// count, in nanoseconds): steadier than the wall time on a shared machine.
double CpuMs(pid_t pid) {
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    double ns = 0;
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(tasks.filePath(task) + QStringLiteral("/schedstat"));
        if (stat.open(QIODevice::ReadOnly)) ns += stat.readAll().split(' ').value(0).toDouble();
    }
    return ns / 1e6;
}

double RssMb(pid_t pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ')[0].toDouble() / 1024;
    return 0;
}

// Starts `program` with `args`, offscreen, and waits for the line (the first
// data paint, or with `planning` the planning grid's first paint).
Sample StartOnce(const std::string& program, const std::vector<std::string>& args, bool planning) {
    const char* line = planning ? kPlanningLine : kLine;
    int pipeFd[2];
    if (pipe(pipeFd) != 0) return {};
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFd[1], 2);
        close(pipeFd[0]);
        close(pipeFd[1]);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        setenv("VELMORA_TRACE_START", planning ? "planning" : "1", 1);
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    close(pipeFd[1]);
    Sample sample;
    std::string seen;
    char buffer[512];
    while (true) {
        const ssize_t n = read(pipeFd[0], buffer, sizeof buffer);
        if (n <= 0) break;
        seen.append(buffer, size_t(n));
        if (const size_t at = seen.find(line); at != std::string::npos) {
            sample.ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count();
            sample.cpuMs = CpuMs(pid);
            sample.rssMb = RssMb(pid);
            // The program's own count of its CPU time, threads that have
            // ended included, on the line after (builds that have it).
            const auto cpuLine = [&] { return seen.find("\ncpu ", at); };
            pollfd more{pipeFd[0], POLLIN, 0};
            while (cpuLine() == std::string::npos ||
                   seen.find('\n', cpuLine() + 1) == std::string::npos) {
                if (poll(&more, 1, 200) <= 0) break;
                const ssize_t m = read(pipeFd[0], buffer, sizeof buffer);
                if (m <= 0) break;
                seen.append(buffer, size_t(m));
            }
            if (cpuLine() != std::string::npos &&
                seen.find('\n', cpuLine() + 1) != std::string::npos)
                sample.cpuMs = std::atof(seen.c_str() + cpuLine() + 5);
            break;
        }
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    close(pipeFd[0]);
    if (sample.ms < 0) std::fprintf(stderr, "no first paint seen: %s\n", seen.c_str());
    return sample;
}

struct Summary {
    double median = 0, low = 0, high = 0, cpu = 0, rss = 0;
};

Summary Measure(const std::string& program, const std::vector<std::string>& args, int runs,
                bool planning = false) {
    std::vector<double> ms;
    std::vector<double> cpu;
    std::vector<double> rss;
    StartOnce(program, args, planning);  // warm the page cache
    for (int i = 0; i < runs; ++i) {
        const Sample s = StartOnce(program, args, planning);
        if (s.ms < 0) continue;
        ms.push_back(s.ms);
        cpu.push_back(s.cpuMs);
        rss.push_back(s.rssMb);
    }
    if (ms.empty()) return {};
    std::sort(ms.begin(), ms.end());
    std::sort(cpu.begin(), cpu.end());
    std::sort(rss.begin(), rss.end());
    return {ms[ms.size() / 2], ms.front(), ms.back(), cpu[cpu.size() / 2], rss[rss.size() / 2]};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "--minimal-window") == 0)
        return RunMinimalWindow(argc, argv);
    int runs = 15;
    std::vector<int> sizes;
    // Another build of the program, for a before/after side by side.
    std::string program = VELMORA_EXE;
    if (const char* other = std::getenv("VELMORA_BENCH_PROGRAM")) program = other;
    int first = 1;
    const bool planning = argc >= 2 && std::strcmp(argv[1], "--planning") == 0;
    if (planning) ++first;
    if (argc > first) runs = std::max(1, std::atoi(argv[first]));
    for (int i = first + 1; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty()) sizes = {10000, 100000};

    const Summary floor = Measure(argv[0], {"--minimal-window"}, runs);
    std::printf("%-28s %9s %9s %9s %8s %9s %9s %9s\n",
                planning ? "start to planning painted" : "start to first data paint", "median",
                "min", "max", "ratio", "CPU", "CPU ratio", "RSS MB");
    std::printf("%-28s %7.1fms %7.1fms %7.1fms %8s %7.1fms %9s %9.1f\n", "minimal Qt window",
                floor.median, floor.low, floor.high, "1.00", floor.cpu, "1.00", floor.rss);
    for (int tasks : sizes) {
        QCoreApplication app(argc, argv);
        velmora::bench::ScaleFolder folder(tasks);
        const QString exe = folder.path() + QStringLiteral("velmora");
        QFile::copy(QString::fromStdString(program), exe);
        QFile::setPermissions(exe, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const Summary s = Measure(exe.toStdString(), {}, runs, planning);
        std::printf(
            "velmora, %6d tasks         %7.1fms %7.1fms %7.1fms %7.2fx %7.1fms %8.2fx %9.1f\n",
            tasks, s.median, s.low, s.high, floor.median > 0 ? s.median / floor.median : 0, s.cpu,
            floor.cpu > 0 ? s.cpu / floor.cpu : 0, s.rss);
        std::fflush(stdout);
    }
    return 0;
}
