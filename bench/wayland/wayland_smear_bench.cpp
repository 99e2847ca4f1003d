// The smear in a headless Wayland session, GNOME Shell (through QLookup's
// extension), KWin or sway (through their data-control protocol), with the
// real program and a native GTK window. Prints one line per case:
//   drag_to_painted   from the end of a drag over a phrase in the GTK window
//                     (just before the button's release is sent) until the
//                     results box is painted with the phrase's line; the
//                     selection must first stay unchanged for 200 ms.
//                     Reference: copy_to_painted, a Ctrl+C there until the
//                     same, the same hand-over without the settling wait.
//   idle_cpu          the program's CPU time while nothing happens, as a
//                     percentage of one core. References: the compositor's
//                     (GNOME Shell's, KWin's, sway's) over the same time,
//                     and where there is data-control, a bare watcher of
//                     the primary selection (wl-paste --watch) beside it.
// Usage: bench_wayland_smear [RUNS]; run by run_gnome_shell_smear_bench,
// run_kwin_smear_bench and run_sway_smear_bench.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "bench/window/bench_probes.h"
#include "tests/support/wayland/wayland_desktop.h"

namespace {

constexpr int kIdleMs = 20000;
const QString kRule(64, u'-');
const QString kBank = "capital of France\tParis\r\nBerlin\tno\r\nlargest planet\tJupiter\r\n";

struct Phrase {
    int line;
    int length;
    QString text;
    QString results;
};
const Phrase kPhrases[] = {
    {0, 17, "capital of France", "capital of France\tParis\r\n" + kRule + "\r\n"},
    {1, 14, "largest planet", "largest planet\tJupiter\r\n" + kRule + "\r\n"},
};

// Runs the event loop until `done` holds, waking for each event rather than
// polling, so the moment is taken as the event that made it true is handled.
bool RunUntil(const std::function<bool()>& done, int timeoutMs = 15000)
{
    QElapsedTimer timer;
    timer.start();
    QTimer heartbeat;
    heartbeat.start(50);
    while (!done()) {
        if (timer.elapsed() > timeoutMs) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

QString Text(TextView& box) { return QString::fromStdU16String(box.Text()); }

// From `start` until the results box holds `phrase`'s results, painted; -1
// when they never came.
double MsUntilPainted(Form1Window& form, const Phrase& phrase, const QElapsedTimer& start)
{
    if (!RunUntil([&] { return Text(*form.Text4) == phrase.results; })) {
        return -1;
    }
    form.Text4->viewport()->repaint();
    return start.nsecsElapsed() / 1e6;
}

double DragToPaintedMs(Form1Window& form, SeatInput& input, const NotesWindow& notes, const Phrase& phrase)
{
    form.Text4->SetText(u"");
    const QPoint from = notes.CharacterAt(phrase.line, 0);
    const QPoint to = notes.CharacterAt(phrase.line, phrase.length);
    input.Command(QString("move %1 %2").arg(from.x()).arg(from.y()));
    input.Command("press");
    for (int step = 1; step <= 8; ++step) {
        const QPoint at = from + (to - from) * step / 8;
        input.Command(QString("move %1 %2").arg(at.x()).arg(at.y()));
    }
    QElapsedTimer start;
    start.start();
    input.Command("release");
    return MsUntilPainted(form, phrase, start);
}

double CopyToPaintedMs(Form1Window& form, SeatInput& input, const Phrase& phrase)
{
    form.Text4->SetText(u"");
    QElapsedTimer start;
    start.start();
    input.Keys({"Control_L", "c"});
    return MsUntilPainted(form, phrase, start);
}

// User and system CPU time of a process so far, in ms.
double CpuMsOf(qint64 processId)
{
    QFile stat(QString("/proc/%1/stat").arg(processId));
    if (!stat.open(QIODevice::ReadOnly)) {
        return 0;
    }
    const QList<QByteArray> fields = stat.readAll().split(')').last().split(' ');
    // After the name: state is field 3; utime and stime are fields 14 and 15.
    const double ticks = fields.value(12).toDouble() + fields.value(13).toDouble();
    return ticks * 1000.0 / sysconf(_SC_CLK_TCK);
}

// The session's compositor: its name, its process, the seat input a test
// has there, and whether it offers data-control.
struct Compositor {
    const char* name;
    qint64 processId;
    std::unique_ptr<SeatInput> input;
    bool dataControl;
};

qint64 ProcessOfService(const char* service)
{
    return QDBusConnection::sessionBus().interface()->servicePid(service).value();
}

// sway names its IPC socket after itself: sway-ipc.UID.PID.sock.
qint64 ProcessOfSwaySocket()
{
    return QFileInfo(qEnvironmentVariable("SWAYSOCK")).completeBaseName().section('.', -1).toLongLong();
}

Compositor ThisSessionsCompositor()
{
    if (!qEnvironmentVariableIsEmpty("SWAYSOCK")) {
        return {"sway", ProcessOfSwaySocket(),
                std::make_unique<VirtualInput>(VirtualInput::Protocol::WlrootsVirtualDevices), true};
    }
    QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
    if (bus != nullptr && bus->isServiceRegistered("org.gnome.Shell").value()) {
        return {"gnome_shell", ProcessOfService("org.gnome.Shell"), std::make_unique<GnomeShellInput>(), false};
    }
    return {"kwin", ProcessOfService("org.kde.KWin"),
            std::make_unique<VirtualInput>(VirtualInput::Protocol::KdeFakeInput), true};
}

// A data-control client that only waits for the primary selection to
// change, started before the drags so that its start is not counted.
std::unique_ptr<QProcess> StartBareWatcher()
{
    auto watcher = std::make_unique<QProcess>();
    watcher->start("wl-paste", {"--primary", "--watch", "true"});
    if (!watcher->waitForStarted()) {
        return nullptr;
    }
    return watcher;
}

void Stop(QProcess& process)
{
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished();
    }
}

void Run(Form1Window& form, int runs)
{
    Compositor compositor = ThisSessionsCompositor();
    SeatInput& input = *compositor.input;
    NotesWindow notes("capital of France is Paris\nlargest planet is Jupiter");
    if (!notes.Ready()) {
        std::fputs("the GTK window did not appear\n", stderr);
        return;
    }
    std::unique_ptr<QProcess> watcher = compositor.dataControl ? StartBareWatcher() : nullptr;
    form.Text5->SetText(kBank.toStdU16String());
    std::vector<double> drags, copies;
    for (int run = 0; run < runs; ++run) {
        const Phrase& phrase = kPhrases[run % 2];
        drags.push_back(DragToPaintedMs(form, input, notes, phrase));
        copies.push_back(CopyToPaintedMs(form, input, phrase));
    }
    std::printf("case=drag_to_painted runs=%d median_ms=%.1f max_ms=%.1f reference_copy_to_painted_median_ms=%.1f "
                "settle_ms=200\n",
                runs, Median(drags), *std::max_element(drags.begin(), drags.end()), Median(copies));

    const qint64 shell = compositor.processId;
    const qint64 bare = watcher ? watcher->processId() : 0;
    const double shellBefore = CpuMsOf(shell);
    const double bareBefore = CpuMsOf(bare);
    const double ourBefore = ProcessCpuMs();
    QEventLoop idle;
    QTimer::singleShot(kIdleMs, &idle, &QEventLoop::quit);
    idle.exec();
    const auto percent = [](double ms) { return ms * 100.0 / kIdleMs; };
    std::printf("case=idle_cpu seconds=%d percent_of_a_core=%.3f reference_%s_percent=%.3f", kIdleMs / 1000,
                percent(ProcessCpuMs() - ourBefore), compositor.name, percent(CpuMsOf(shell) - shellBefore));
    if (watcher) {
        std::printf(" reference_wl_paste_watch_percent=%.3f", percent(CpuMsOf(bare) - bareBefore));
        Stop(*watcher);
    }
    std::printf("\n");
}

} // namespace

int main(int argc, char* argv[])
{
    const int runs = argc > 1 ? std::atoi(argv[1]) : 11;
    return RunOnProgramWindow(argv[0], [runs](Form1Window& form) { Run(form, runs); });
}
