// How the hook keeps up with a flood of input: another process sends
// 20,000 pointer motions through XTest as fast as the X server takes them,
// while this process records them and hands each to the Hooker. Reports how
// long the stream took to drain, how far it lagged behind the end of the
// flood, and this process's CPU time per 1,000 records. Run under Xvfb.
// The server merges a motion into the one before it while both still wait
// in its input queue, so a flood this fast yields somewhat fewer records
// than motions; the flood is over when the last position arrives.
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSocketNotifier>
#include <QTimer>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <memory>

#include "input_hook/hooker.h"
#include "platform/x11/x11_desktop.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace {

constexpr int kMotions = 20000;
constexpr int kDeadlineMs = 120000;

int MotionX(int index)
{
    return 100 + index % 1000;
}

int MotionY(int index)
{
    return 100 + index / 1000;
}

double ProcessCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
}

// The flooding client; runs in a child process and never returns. Writes
// one byte to `done` once the server has taken every motion.
[[noreturn]] void Flood(int done)
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        _exit(2);
    }
    for (int index = 0; index < kMotions; ++index) {
        // Every position differs from the one before, so each is a motion.
        XTestFakeMotionEvent(display, -1, MotionX(index), MotionY(index), CurrentTime);
    }
    XSync(display, False);
    const char byte = 1;
    const ssize_t written = write(done, &byte, 1);
    XCloseDisplay(display);
    _exit(written == 1 ? 0 : 3);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::unique_ptr<X11Desktop> desktop = X11Desktop::Open();
    if (!desktop) {
        std::fprintf(stderr, "hook_flood_bench: no X display\n");
        return 1;
    }
    Hooker hooker(*desktop);
    int records = 0;
    qint64 lastRecordMs = -1;
    QElapsedTimer clock;
    QEventLoop loop;
    hooker.MouseMove = [&](int16_t&, int16_t&, float& x, float& y) {
        ++records;
        if (x == MotionX(kMotions - 1) && y == MotionY(kMotions - 1)) {
            lastRecordMs = clock.elapsed();
        }
    };
    hooker.CreateHook();
    if (!hooker.HookState()) {
        std::fprintf(stderr, "hook_flood_bench: the hooks could not be installed\n");
        return 1;
    }

    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        return 1;
    }
    qint64 floodEndMs = -1;
    QSocketNotifier floodDone(pipeEnds[0], QSocketNotifier::Read);
    QObject::connect(&floodDone, &QSocketNotifier::activated, [&] {
        floodEndMs = clock.elapsed();
        floodDone.setEnabled(false);
    });

    const double cpuBefore = ProcessCpuMs();
    clock.start();
    const pid_t flooder = fork();
    if (flooder == 0) {
        Flood(pipeEnds[1]);
    }
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.start(kDeadlineMs);
    while ((lastRecordMs < 0 || floodEndMs < 0) && deadline.isActive()) {
        loop.processEvents(QEventLoop::WaitForMoreEvents);
    }
    const double cpuMs = ProcessCpuMs() - cpuBefore;
    int status = 0;
    waitpid(flooder, &status, 0);
    hooker.RemoveHook();

    if (lastRecordMs < 0 || floodEndMs < 0) {
        std::fprintf(stderr, "hook_flood_bench: the flood did not arrive in time\n");
        return 1;
    }
    std::printf("case=motion_flood motions=%d records=%d drain_ms=%lld backlog_after_ms=%lld "
                "cpu_ms_per_1000=%.2f\n",
                kMotions, records, static_cast<long long>(lastRecordMs),
                static_cast<long long>(std::max<qint64>(0, lastRecordMs - floodEndMs)),
                cpuMs * 1000.0 / std::max(records, 1));
    return 0;
}
