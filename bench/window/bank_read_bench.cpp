// Large bank files dropped on the bank box of the window with the real
// backend: the window must keep answering while the file is read, and the
// read must stay within the file's length when it was opened. Prints one
// line per case:
//   bank_500mb_drop       a 500 MB bank dropped, until its text is in and
//                         painted: the longest the event loop went without
//                         turning over, the time, and the peak memory;
//                         reference: the bare read and decode of the file
//                         (ReadBankFile) in the same run
//   bank_growing_read     a 100 MB bank that grows to 1.67 GB while it is
//                         read: the text's size, the time and the peak;
//                         reference: the 100 MB read alone
//   bank_shrinking_read   a 500 MB bank truncated to 1 MB while it is read:
//                         the resident memory afterwards; reference: the
//                         resident memory before the drop
// The files go to bench/out/ and are deleted at the end.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <thread>

#include "bench/banks/bank_generator.h"
#include "bench/window/bench_probes.h"
#include "search_window/qt/program.h"
#include "search_window/read_bank_file.h"
#include "tests/support/drop_on_widget.h"

namespace {

constexpr qint64 kMb = 1000 * 1000;

QString OutPath(const QString& name)
{
    return QDir(qEnvironmentVariable("QLOOKUP_BENCH_OUT", QDir::tempPath())).filePath(name);
}

// A bank file of about `bytes` bytes: the lines of a million-line bank
// (UTF-8, CR LF), repeated.
void WriteBank(const QString& path, qint64 bytes)
{
    const QByteArray lines = QString::fromStdU16String(GenerateBank(1000000)).toUtf8();
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    while (file.size() + lines.size() <= bytes)
        file.write(lines);
    const qint64 rest = bytes - file.size();
    file.write(lines.left(lines.lastIndexOf("\r\n", rest - 2) + 2));
}

void Paint(TextView& box)
{
    box.viewport()->repaint();
    QApplication::processEvents();
}

// Drops the file and runs the event loop until its text is in and painted;
// `whileReading` runs once the read has begun.
double DropAndWait(Form1Window& form, const QString& path, const std::function<void()>& whileReading = {})
{
    QElapsedTimer timer;
    timer.start();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    DropOnWidget(*form.Text5->viewport(), data);
    if (whileReading) {
        whileReading();
    }
    const bool in = QTest::qWaitFor([&] { return !form.Form().BankFileReadsPending(); }, 600000);
    Paint(*form.Text5);
    return in ? timer.nsecsElapsed() / 1e6 : -1;
}

// Once the read is under way, or over.
void WaitForReadPercent(Form1Window& form, int percent)
{
    // Should it never come, the case goes on and its figures show it.
    static_cast<void>(QTest::qWaitFor([&] {
        return form.Text5->ReadProgress().value_or(0) >= percent || !form.Form().BankFileReadsPending();
    }, 60000));
}

void EmptyBankBox(Form1Window& form)
{
    form.Text5->SetText(u"");
    Paint(*form.Text5);
}

void BenchLargeDrop(Form1Window& form, const QString& bank)
{
    EmptyBankBox(form);
    ResetPeakMemory();
    double referencePeakMb = 0;
    QElapsedTimer readTimer;
    readTimer.start();
    {
        const std::u16string text = ReadBankFile(bank.toStdU16String());
        referencePeakMb = PeakResidentMb();
    }
    const double readMs = readTimer.nsecsElapsed() / 1e6;

    ResetPeakMemory();
    const double beforeMb = ResidentMb();
    EventLoopProbe probe;
    const double dropMs = DropAndWait(form, bank);
    const double utf16Mb = form.Text5->Text().size() * 2 / 1e6;
    const double peakMb = PeakResidentMb();
    const double longestGapMs = probe.LongestGapMs();
    // What the GUI thread does with the text once it is in: the box takes it
    // over and finds its lines.
    std::u16string text = form.Text5->Text();
    EmptyBankBox(form);
    QElapsedTimer handOff;
    handOff.start();
    form.Text5->SetText(std::move(text));
    Paint(*form.Text5);
    const double handOffMs = handOff.nsecsElapsed() / 1e6;
    std::printf("case=bank_500mb_drop bytes=%lld lines=%zu ms=%.0f longest_unanswered_ms=%.0f goal_ms=250 "
                "hand_off_ms=%.0f reference_idle_longest_unanswered_ms=%.0f peak_mb=%.0f before_mb=%.0f "
                "bank_utf16_mb=%.0f goal_mb=%.0f reference_read_ms=%.0f reference_read_peak_mb=%.0f\n",
                static_cast<long long>(QFile(bank).size()), form.Text5->Lines().LineCount(), dropMs, longestGapMs,
                handOffMs, IdleLongestGapMs(3000), peakMb, beforeMb, utf16Mb, 2 * utf16Mb + 60, readMs,
                referencePeakMb);
    std::fflush(stdout);
}

void BenchGrowingFile(Form1Window& form, const QString& path)
{
    WriteBank(path, 100 * kMb);
    QElapsedTimer readTimer;
    readTimer.start();
    const std::size_t referenceUnits = ReadBankFile(path.toStdU16String()).size();
    const double readMs = readTimer.nsecsElapsed() / 1e6;

    EmptyBankBox(form);
    ResetPeakMemory();
    const double beforeMb = ResidentMb();
    EventLoopProbe probe;
    std::thread writer;
    const double dropMs = DropAndWait(form, path, [&] {
        WaitForReadPercent(form, 1);
        writer = std::thread([&] {
            QFile file(path);
            file.open(QIODevice::Append);
            const QByteArray block(16 * kMb, 'x');
            while (file.size() + block.size() <= 1670 * kMb)
                file.write(block);
        });
    });
    // Before the writer is waited for, which holds this thread.
    const double longestGapMs = probe.LongestGapMs();
    writer.join();
    std::printf("case=bank_growing_read grown_to_mb=%.0f text_units=%zu ms=%.0f longest_unanswered_ms=%.0f "
                "peak_mb=%.0f before_mb=%.0f reference_units=%zu reference_read_ms=%.0f\n",
                QFile(path).size() / 1e6, form.Text5->Text().size(), dropMs, longestGapMs,
                PeakResidentMb(), beforeMb, referenceUnits, readMs);
    std::fflush(stdout);
    QFile::remove(path);
}

void BenchShrinkingFile(Form1Window& form, const QString& bank, const QString& path)
{
    QFile::remove(path);
    QFile::copy(bank, path);
    EmptyBankBox(form);
    const double beforeMb = ResidentMb();
    ResetPeakMemory();
    EventLoopProbe probe;
    std::thread truncater;
    const double dropMs = DropAndWait(form, path, [&] {
        WaitForReadPercent(form, 5);
        // Off the GUI thread: freeing the file's blocks takes the system a while.
        truncater = std::thread([&] { QFile(path).resize(1 * kMb); });
    });
    const double longestGapMs = probe.LongestGapMs();
    truncater.join();
    QApplication::processEvents();
    std::printf("case=bank_shrinking_read text_units=%zu ms=%.0f longest_unanswered_ms=%.0f resident_after_mb=%.0f "
                "peak_mb=%.0f reference_resident_before_mb=%.0f\n",
                form.Text5->Text().size(), dropMs, longestGapMs, ResidentMb(), PeakResidentMb(), beforeMb);
    std::fflush(stdout);
    QFile::remove(path);
}

} // namespace

int main(int argc, char* argv[])
{
    const qint64 bankMb = argc > 1 ? std::atoll(argv[1]) : 500;
    qputenv("QT_QPA_PLATFORM", "xcb");
    int toolkitArgc = 1;
    QApplication app(toolkitArgc, argv);
    std::setlocale(LC_ALL, "C.UTF-8");
    const QString bank = OutPath("bank_500mb.txt");
    WriteBank(bank, bankMb * kMb);
    const auto program = Program::Start();
    if (!program) {
        std::fputs("no display\n", stderr);
        return 1;
    }
    Form1Window& form = program->Window();
    if (!QTest::qWaitForWindowExposed(&form)) {
        std::fputs("the window was not shown\n", stderr);
        return 1;
    }

    BenchLargeDrop(form, bank);
    BenchGrowingFile(form, OutPath("bank_growing.txt"));
    BenchShrinkingFile(form, bank, OutPath("bank_shrinking.txt"));

    QFile::remove(bank);
    return 0;
}
