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
// The starts go in rounds: in each, the minimal window first, then every
// program folder, in turns forward and backward. A ratio is taken against
// the minimal window of its own round and the column gives the median of
// those ratios: a machine whose speed drifts over the minutes of a run moves
// the floor and the program together. With VELMORA_BENCH_BASE, another build
// starts in the same rounds and folders, and each folder's line is followed
// by the paired difference, this build's start less the other's in the same
// round (the median, and how many rounds this build was faster).
//
//   startup_bench [--planning] [ROUNDS] [TASKS...]   defaults: 15 rounds, 10000 100000
//   VELMORA_BENCH_PROGRAM=/other/velmora startup_bench ...   another build
//   VELMORA_BENCH_BASE=/base/velmora startup_bench ...       paired with a base build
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
#include <memory>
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
    double median = 0, low = 0, high = 0, ratio = 0, cpu = 0, cpuRatio = 0, rss = 0;
};

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// One row of the table: a program's samples, each with the minimal window's
// sample of its round (a start that never told its line counts in no row).
struct Row {
    std::string label;
    std::string program;
    std::vector<Sample> samples;
    std::vector<Sample> floors;
    std::vector<int> rounds;

    Summary summary() const {
        std::vector<double> ms, ratio, cpu, cpuRatio, rss;
        for (size_t i = 0; i < samples.size(); ++i) {
            ms.push_back(samples[i].ms);
            cpu.push_back(samples[i].cpuMs);
            rss.push_back(samples[i].rssMb);
            if (floors[i].ms > 0) ratio.push_back(samples[i].ms / floors[i].ms);
            if (floors[i].cpuMs > 0) cpuRatio.push_back(samples[i].cpuMs / floors[i].cpuMs);
        }
        if (ms.empty()) return {};
        return {Median(ms),
                *std::min_element(ms.begin(), ms.end()),
                *std::max_element(ms.begin(), ms.end()),
                Median(ratio),
                Median(cpu),
                Median(cpuRatio),
                Median(rss)};
    }
};

void Print(const std::string& label, const Summary& s) {
    std::printf("%-28s %7.1fms %7.1fms %7.1fms %7.2fx %7.1fms %8.2fx %9.1f\n", label.c_str(),
                s.median, s.low, s.high, s.ratio, s.cpu, s.cpuRatio, s.rss);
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

    const char* base = std::getenv("VELMORA_BENCH_BASE");

    // Every folder made before the first start: making one writes a table
    // of up to 100 000 rows, which would otherwise fall between rounds.
    QCoreApplication app(argc, argv);
    std::vector<std::unique_ptr<velmora::bench::ScaleFolder>> folders;
    std::vector<Row> rows;
    const auto place = [](const velmora::bench::ScaleFolder& folder, const std::string& from,
                          const QString& name) {
        const QString exe = folder.path() + name;
        QFile::copy(QString::fromStdString(from), exe);
        QFile::setPermissions(exe, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return exe.toStdString();
    };
    for (int tasks : sizes) {
        folders.push_back(std::make_unique<velmora::bench::ScaleFolder>(tasks));
        char label[64];
        std::snprintf(label, sizeof label, "velmora, %6d tasks", tasks);
        rows.push_back(
            {label, place(*folders.back(), program, QStringLiteral("velmora")), {}, {}, {}});
        if (base) {
            // Its own name: one program folder lets one copy run at a time,
            // and the starts are one after the other anyway.
            std::snprintf(label, sizeof label, "base,    %6d tasks", tasks);
            rows.push_back(
                {label, place(*folders.back(), base, QStringLiteral("velmora-base")), {}, {}, {}});
        }
    }

    const std::vector<std::string> minimalArgs{"--minimal-window"};
    Row floor{"minimal Qt window", argv[0], {}, {}, {}};
    // A first round thrown away: the page cache, and each folder's first
    // start of the day, which makes the daily backup.
    StartOnce(floor.program, minimalArgs, false);
    for (const Row& row : rows) StartOnce(row.program, {}, planning);
    for (int round = 0; round < runs; ++round) {
        const Sample f = StartOnce(floor.program, minimalArgs, false);
        if (f.ms < 0) continue;
        floor.samples.push_back(f);
        floor.floors.push_back(f);
        floor.rounds.push_back(round);
        for (size_t n = 0; n < rows.size(); ++n) {
            Row& row = rows[round % 2 ? rows.size() - 1 - n : n];
            const Sample s = StartOnce(row.program, {}, planning);
            if (s.ms < 0) continue;
            row.samples.push_back(s);
            row.floors.push_back(f);
            row.rounds.push_back(round);
        }
    }

    std::printf("%-28s %9s %9s %9s %8s %9s %9s %9s\n",
                planning ? "start to planning painted" : "start to first data paint", "median",
                "min", "max", "ratio", "CPU", "CPU ratio", "RSS MB");
    Print(floor.label, floor.summary());
    for (size_t r = 0; r < rows.size(); ++r) {
        Print(rows[r].label, rows[r].summary());
        if (!base || r % 2 == 0) continue;
        // This build less the base, round by round (both told their line).
        const Row& mine = rows[r - 1];
        const Row& other = rows[r];
        std::vector<double> diff;
        for (size_t i = 0, j = 0; i < mine.samples.size() && j < other.samples.size();) {
            if (mine.rounds[i] == other.rounds[j]) {
                diff.push_back(mine.samples[i++].ms - other.samples[j++].ms);
            } else if (mine.rounds[i] < other.rounds[j]) {
                ++i;
            } else {
                ++j;
            }
        }
        const long faster = std::count_if(diff.begin(), diff.end(), [](double d) { return d < 0; });
        std::printf("%-28s %+7.2fms   faster in %ld of %zu rounds\n", "  paired, this less base",
                    Median(diff), faster, diff.size());
    }
    std::fflush(stdout);
    return 0;
}
