// The window against slow and huge clipboard owners, on a real X server
// with the real backend: the longest the window went without answering (its
// event loop not turning over) while the clipboard reaches it, and the
// process's peak memory for a 200 MB text. Each figure beside a reference
// measured in the same run. Prints one line per case:
//   stalled_ctrl_v        an owner that announces an incremental transfer
//                         and never sends a chunk; Ctrl+V into the bank box,
//                         then 3 s; reference: the same 3 s with nothing asked
//   stalled_context_menu  the same owner; the bank box's context menu opened,
//                         then 3 s
//   trickled_30mb_ctrl_v  30 MB sent in 64 KB chunks every 20 ms; Ctrl+V
//                         until the text is in; reference: xclip -o of the
//                         same owner
//   incr_200mb_smear      200 MB sent by an incremental transfer, taken by
//                         the polling as after a smear, until it is in the
//                         keyword box; reference: xclip -o of the same owner
//   xclip_200mb_ctrl_v    200 MB offered by xclip; Ctrl+V until the text is
//                         in the bank box; reference: xclip -o of it
// The peak memory's goal is twice the text's UTF-16 size in the box plus 60 MB.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QProcess>
#include <QTest>

#include <cstdio>
#include <memory>

#include "bench/window/bench_probes.h"

namespace {

constexpr double kGoalMs = 250;

QString OutPath(const QString& name)
{
    return QDir(qEnvironmentVariable("QLOOKUP_BENCH_OUT", QDir::tempPath())).filePath(name);
}

// Lines of a bank with LF line breaks, as a Linux editor holds it; the
// size of its text in the box (UTF-16, CR LF) in MB.
double WriteLines(const QString& path, qsizetype bytes)
{
    const QByteArray line = QByteArrayLiteral("question and answer \xe9\xa2\x98\xe5\xba\x93\t42\n");
    const qsizetype lineUnits = QString::fromUtf8(line).size() + 1;
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    QByteArray block;
    while (block.size() < 1024 * 1024) {
        block += line;
    }
    const qsizetype lines = bytes / line.size();
    for (qsizetype written = 0; written < lines; written += block.size() / line.size()) {
        file.write(block.constData(), std::min(block.size(), (lines - written) * line.size()));
    }
    return lines * lineUnits * 2 / 1e6;
}

class Owner {
public:
    explicit Owner(const QStringList& arguments)
    {
        process_.start(QCoreApplication::applicationDirPath() + "/../../tests/support/x11/hostile_clipboard_owner",
                       arguments);
        process_.waitForReadyRead(10000);
    }
    ~Owner()
    {
        process_.kill();
        process_.waitForFinished();
    }

private:
    QProcess process_;
};

// The event loop runs for `ms`; the longest it went without turning over.
double LongestGapOver(int ms)
{
    EventLoopProbe probe;
    QTest::qWait(ms);
    return probe.LongestGapMs();
}

double XclipMs()
{
    return ToolMs({"xclip", "-selection", "clipboard", "-target", "UTF8_STRING", "-o"}, "/dev/null");
}

void PrintGap(const char* name, double gapMs, const char* referenceName, double referenceMs, const QString& extra = {})
{
    std::printf("case=%s longest_unanswered_ms=%.0f %s=%.0f%s goal_ms=%.0f\n", name, gapMs, referenceName,
                referenceMs, qPrintable(extra), kGoalMs);
    std::fflush(stdout);
}

void BenchStalledOwner(Form1Window& form)
{
    const double idleMs = LongestGapOver(3000);
    Owner owner({"stall", "never"});
    form.Text5->SetText(u"");
    {
        EventLoopProbe probe;
        QTest::keyClick(form.Text5, Qt::Key_V, Qt::ControlModifier);
        QTest::qWait(3000);
        PrintGap("stalled_ctrl_v", probe.LongestGapMs(), "reference_idle_ms", idleMs,
                 QString(" pasted_units=%1").arg(form.Text5->Text().size()));
    }
    EventLoopProbe probe;
    std::unique_ptr<QMenu> menu = form.Text5->CreateContextMenu();
    menu->popup(form.Text5->mapToGlobal(QPoint(20, 20)));
    QTest::qWait(3000);
    menu->hide();
    PrintGap("stalled_context_menu", probe.LongestGapMs(), "reference_idle_ms", idleMs);
}

// Ctrl+V into the empty bank box, or the polling as after a smear, until a
// text is in; the longest gap, the time it took and the peak memory.
struct Taken {
    double gapMs = 0;
    double ms = 0;
    double peakMb = 0;
    double beforeMb = 0;  // resident when the case began
    std::size_t units = 0;
};

Taken Take(Form1Window& form, bool byPolling)
{
    // Each case starts from empty boxes that hold nothing for undo either:
    // the text of the case before would count in this one's peak.
    form.Text1->SetText(u"", TextView::History::Forget);
    form.Text5->SetText(u"", TextView::History::Forget);
    QTest::qWait(200);
    ResetPeakMemory();
    const double beforeMb = ResidentMb();
    EventLoopProbe probe;
    QElapsedTimer timer;
    timer.start();
    TextView& box = byPolling ? static_cast<TextView&>(*form.Text1) : static_cast<TextView&>(*form.Text5);
    if (byPolling) {
        form.Timer1.start();
    } else {
        QTest::keyClick(form.Text5, Qt::Key_V, Qt::ControlModifier);
    }
    (void)QTest::qWaitFor([&] { return !box.Text().empty(); }, 120000);
    Taken taken{0, timer.nsecsElapsed() / 1e6, 0, 0, box.Text().size()};
    // The window after the text came: painted, and the next ticks.
    QTest::qWait(500);
    form.Timer1.stop();
    taken.gapMs = probe.LongestGapMs();
    taken.peakMb = PeakResidentMb();
    taken.beforeMb = beforeMb;
    return taken;
}

void BenchTrickle(Form1Window& form)
{
    const QString path = OutPath("clipboard_30mb.txt");
    WriteLines(path, 30 * 1000 * 1000);
    const QStringList trickle{"trickle", "@" + path, "--chunk=65536", "--interval=20"};
    double xclipMs = 0;
    {
        Owner owner(trickle);
        xclipMs = XclipMs();
    }
    Owner owner(trickle);
    const Taken taken = Take(form, false);
    PrintGap("trickled_30mb_ctrl_v", taken.gapMs, "reference_xclip_ms", xclipMs,
             QString(" pasted_ms=%1 pasted_units=%2").arg(taken.ms, 0, 'f', 0).arg(taken.units));
    QFile::remove(path);
}

void PrintLarge(const char* name, const Taken& taken, double xclipMs, double textMb)
{
    PrintGap(name, taken.gapMs, "reference_xclip_ms", xclipMs,
             QString(" taken_ms=%1 units=%2 peak_mb=%3 before_mb=%6 box_text_mb=%4 goal_peak_mb=%5")
                 .arg(taken.ms, 0, 'f', 0)
                 .arg(taken.units)
                 .arg(taken.peakMb, 0, 'f', 0)
                 .arg(textMb, 0, 'f', 0)
                 .arg(2 * textMb + 60, 0, 'f', 0)
                 .arg(taken.beforeMb, 0, 'f', 0));
}

void BenchLarge(Form1Window& form)
{
    const QString path = OutPath("clipboard_200mb.txt");
    const double textMb = WriteLines(path, 200 * 1000 * 1000);
    {
        const QStringList incremental{"answer", "@" + path, "--chunk=1048576"};
        double xclipMs = 0;
        {
            Owner owner(incremental);
            xclipMs = XclipMs();
        }
        Owner owner(incremental);
        PrintLarge("incr_200mb_smear", Take(form, true), xclipMs, textMb);
    }
    OfferFileOnClipboard(path);
    const double xclipMs = XclipMs();
    PrintLarge("xclip_200mb_ctrl_v", Take(form, false), xclipMs, textMb);
    form.Text5->SetText(u"");
    QFile::remove(path);
}

} // namespace

int main(int /*argc*/, char* argv[])
{
    return RunOnProgramWindow(argv[0], [](Form1Window& form) {
        form.Text5->setFocus();
        BenchStalledOwner(form);
        BenchTrickle(form);
        BenchLarge(form);
    });
}
