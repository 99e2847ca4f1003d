/*
 * Measurement helpers for the window benchmarks: wall and process CPU time, resident and peak
 * memory read from /proc/self/status, external tools timed as whole child processes, a clipboard
 * owner started through xclip, and the window started on X for the benchmark callbacks. The only
 * shared state is the process's own peak counter, which ResetPeakMemory resets before
 * PeakResidentMb reads it.
 */
#include "bench/window/bench_probes.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <ctime>
#include <fstream>

#include "search_window/qt/program.h"

extern char** environ;

// Sorts its own copy; with an even count it returns the upper middle value, so {4,1,3,2} gives 3,
// and an empty vector gives 0.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

double MedianMs(int runs, const std::function<void()>& work)
{
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    return Median(times);
}

double ProcessCpuMs()
{
    timespec now{};
    // CPU time of every thread in the process, not wall time.
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
}

double IdleLongestGapMs(int ms)
{
    EventLoopProbe probe;
    QTest::qWait(ms);
    return probe.LongestGapMs();
}

namespace {

// Finds the line that starts with `key`; stod skips the spaces and stops at " kB", so "VmRSS:
// 204800 kB" gives 200. A missing key gives 0.
double StatusMb(const std::string& key)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(key, 0) == 0) {
            return std::stod(line.substr(key.size())) / 1024.0;
        }
    }
    return 0;
}

} // namespace

double ResidentMb()
{
    return StatusMb("VmRSS:");
}

double PeakResidentMb()
{
    return StatusMb("VmHWM:");
}

void ResetPeakMemory()
{
    // Writing 5 to clear_refs makes Linux restart VmHWM from the current VmRSS.
    std::ofstream("/proc/self/clear_refs") << "5";
}

double ToolMs(const QStringList& arguments, const QString& outputPath)
{
    std::vector<std::string> strings;
    for (const QString& argument : arguments) {
        strings.push_back(argument.toStdString());
    }
    // The pointers point into `strings`, which must stay alive until the spawn.
    std::vector<char*> argv;
    for (std::string& argument : strings) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    const std::string output = outputPath.toStdString();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Opens the child's standard output, fd 1, on the output file, truncating it.
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    QElapsedTimer timer;
    timer.start();
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        return -1;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    const double ms = timer.nsecsElapsed() / 1e6;
    // rg exits 1 when nothing matched.
    return WIFEXITED(status) && WEXITSTATUS(status) <= 1 ? ms : -1;
}

void OfferFileOnClipboard(const QString& path)
{
    QSignalSpy changed(QApplication::clipboard(), &QClipboard::dataChanged);
    QProcess xclip;
    xclip.setStandardInputFile(path);
    xclip.start("xclip", {"-selection", "clipboard", "-i"});
    // xclip goes to the background once it owns the selection.
    xclip.waitForFinished(60000);
    changed.wait(10000);
}

int RunOnProgramWindow(char* programName, const std::function<void(Form1Window&)>& benchmarks)
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    int toolkitArgc = 1;
    // Only the program name reaches the toolkit, so benchmark arguments are not parsed as Qt
    // options.
    char* toolkitArgv[] = {programName, nullptr};
    QApplication app(toolkitArgc, toolkitArgv);
    std::setlocale(LC_ALL, "C.UTF-8");
    const auto program = Program::Start();
    if (!program) {
        std::fputs("no display\n", stderr);
        return 1;
    }
    // Runs the benchmarks anyway; only the message tells that paint times are not real.
    if (!QTest::qWaitForWindowExposed(&program->Window())) {
        std::fputs("the window was not exposed; repaints draw nothing\n", stderr);
    }
    benchmarks(program->Window());
    return 0;
}
