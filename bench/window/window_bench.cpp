// The search window on a real X server with the real backend, on a bank of a
// million lines (or the number given): what the user waits for, each figure
// beside a reference measured in the same run. Times run until the box is
// painted. Usage: bench_window [LINES [LARGE_LINES [search]]]; with `search`
// only the searches run, after one drop. Prints one line per case:
//   drop_to_painted        a bank file dropped on the bank box; reference:
//                          reading and decoding the file alone
//   peak_memory_after_drop the process's peak while the first drop is taken;
//                          reference: the bank's UTF-16 size and the goal
//   typed_key              one key typed into the bank box, Text() read and
//                          the box painted; reference: a 10-line bank
//   search_empty_keyword   Search with the empty keyword, the first after the
//                          drop, results painted; reference: rg -F writing
//                          the same lines to a file
//   search_empty_keyword_large  the same on a bank of LARGE_LINES lines
//                          (8,400,000: about 500 MB of UTF-8), when given: the
//                          longest the window went without answering
//                          (reference: the idle loop's longest over 3 s),
//                          and the peak memory beside the bank and the result
//   polling_idle_cpu       CPU while the polling timer ticks with nothing
//                          changed; reference: the same window not polling
//   paste_to_painted       Ctrl+V of the bank, with LF line breaks, offered
//                          by xclip; reference: xclip -o of it
//   keyword_50mb_pasted /  a 50 MB single-line keyword pasted, or taken by
//   keyword_50mb_polled    the polling tick: the longest the window went
//                          without answering; reference: xclip -o of it
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QEventLoop>
#include <QPushButton>
#include <QTimer>
#include <QTest>
#include <QUrl>

#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "bench/banks/bank_generator.h"
#include "bench/window/bench_probes.h"
#include "search_window/read_bank_file.h"
#include "tests/support/drop_on_widget.h"

namespace {

QString OutPath(const QString& name)
{
    return QDir(qEnvironmentVariable("QLOOKUP_BENCH_OUT", QDir::tempPath())).filePath(name);
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(bytes);
}

struct Files {
    QString bank;         // UTF-8, CR LF
    QString bankWithLf;   // the same lines with LF, as a Linux editor has them
    QString keyword50Mb;  // one line
    double bankUtf16Mb = 0;
};

// Generated here, then dropped, so that the generator's memory is gone
// before the peak is measured.
Files WriteFiles(int lines)
{
    Files files{OutPath("window_bank.txt"), OutPath("window_bank_lf.txt"), OutPath("window_keyword.txt")};
    {
        const QString bank = QString::fromStdU16String(GenerateBank(lines));
        files.bankUtf16Mb = bank.size() * 2 / 1e6;
        QByteArray bytes = bank.toUtf8();
        WriteFile(files.bank, bytes);
        bytes.replace("\r\n", "\n");
        WriteFile(files.bankWithLf, bytes);
    }
    QByteArray keyword;
    keyword.reserve(50 * 1000 * 1000);
    while (keyword.size() < 50 * 1000 * 1000)
        keyword += QByteArrayLiteral("question and answer \xe9\xa2\x98\xe5\xba\x93 ");
    WriteFile(files.keyword50Mb, keyword);
    return files;
}

void Paint(TextView& box)
{
    box.viewport()->repaint();
    QApplication::processEvents();
}

// Until the file's text is in and painted: a large file is read while the
// window goes on.
void DropFile(Form1Window& form, const QString& path)
{
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    DropOnWidget(*form.Text5->viewport(), data);
    QTest::qWaitFor([&] { return !form.Form().BankFileReadsPending(); }, 600000);
    Paint(*form.Text5);
}

void TypeKey(TextView& box)
{
    box.SetSelection(box.Text().size(), box.Text().size());
    QTest::keyClick(&box, Qt::Key_X);
    volatile std::size_t length = box.Text().size();
    (void)length;
    Paint(box);
}

void BenchDrop(Form1Window& form, const Files& files, int lines)
{
    form.Text5->SetText(u"");
    Paint(*form.Text5);
    ResetPeakMemory();
    const double before = PeakResidentMb();
    QElapsedTimer first;
    first.start();
    DropFile(form, files.bank);
    const double firstMs = first.nsecsElapsed() / 1e6;
    std::printf("case=peak_memory_after_drop lines=%d peak_mb=%.0f before_mb=%.0f bank_utf16_mb=%.0f "
                "goal_mb=%.0f\n",
                lines, PeakResidentMb(), before, files.bankUtf16Mb, 2 * files.bankUtf16Mb + 60);
    const double dropMs = MedianMs(3, [&] {
        form.Text5->SetText(u"");
        DropFile(form, files.bank);
    });
    const double readMs = MedianMs(3, [&] { ReadBankFile(files.bank.toStdU16String()); });
    std::printf("case=drop_to_painted lines=%d bytes=%lld ms=%.0f first_ms=%.0f reference_read_ms=%.0f "
                "goal_ms=1000\n",
                lines, static_cast<long long>(QFileInfo(files.bank).size()), dropMs, firstMs, readMs);
    std::fflush(stdout);
}

void BenchTypedKey(Form1Window& form, int lines, double smallBankMs)
{
    form.Text5->setFocus();
    const double endMs = MedianMs(15, [&] { TypeKey(*form.Text5); });
    const double startMs = MedianMs(15, [&] {
        form.Text5->SetSelection(0, 0);
        QTest::keyClick(form.Text5, Qt::Key_X);
        Paint(*form.Text5);
    });
    std::printf("case=typed_key lines=%d at_end_ms=%.2f at_start_ms=%.2f reference_10_lines_ms=%.2f goal_ms=16\n",
                lines, endMs, startMs, smallBankMs);
    std::fflush(stdout);
}

// Search, from the click until the results box is painted with the whole
// result; the longest the event loop went without turning over meanwhile.
struct SearchTimes {
    double ms;
    double longestUnansweredMs;
};

SearchTimes SearchUntilPainted(Form1Window& form)
{
    EventLoopProbe probe;
    const std::uint64_t changes = form.Text4->ChangeCount();
    QElapsedTimer timer;
    timer.start();
    form.Command1->click();
    QTest::qWaitFor([&] { return form.Text4->ChangeCount() != changes; }, 600000);
    Paint(*form.Text4);
    return {timer.nsecsElapsed() / 1e6, probe.LongestGapMs()};
}

// The first search after the bank was dropped, then the same again.
void BenchSearch(Form1Window& form, const Files& files, int lines)
{
    form.Text1->SetText(u"");
    const SearchTimes first = SearchUntilPainted(form);
    const double searchMs = MedianMs(3, [&] {
        form.Text4->SetText(u"");
        SearchUntilPainted(form);
    });
    const double rgMs = MedianMs(3, [&] { ToolMs({"rg", "--no-config", "-F", "--", "", files.bank}, OutPath("rg.txt")); });
    std::printf("case=search_empty_keyword lines=%d results_mb=%.0f first_after_drop_ms=%.0f again_ms=%.0f "
                "longest_unanswered_ms=%.0f reference_rg_ms=%.0f goal_ms=%.0f\n",
                lines, form.Text4->Text().size() * 2 / 1e6, first.ms, searchMs, first.longestUnansweredMs, rgMs,
                2 * rgMs);
    std::fflush(stdout);
    QFile::remove(OutPath("rg.txt"));
}

// The empty keyword on a bank of hundreds of MB: the window must answer
// throughout; the peak memory beside the bank and the result it must hold.
void BenchLargeBankSearch(Form1Window& form, int lines)
{
    {
        const QString bank = QString::fromStdU16String(GenerateBank(lines));
        form.Text5->SetText(bank.toStdU16String());
    }
    form.Text4->SetText(u"");
    form.Text1->SetText(u"");
    Paint(*form.Text5);
    ResetPeakMemory();
    const double before = PeakResidentMb();
    const SearchTimes search = SearchUntilPainted(form);
    const double peak = PeakResidentMb();
    const double resultMb = form.Text4->Text().size() * 2 / 1e6;
    std::printf("case=search_empty_keyword_large lines=%d bank_utf16_mb=%.0f results_mb=%.0f ms=%.0f "
                "longest_unanswered_ms=%.0f goal_unanswered_ms=250 reference_idle_longest_unanswered_ms=%.0f "
                "peak_mb=%.0f before_mb=%.0f reference_before_plus_results_mb=%.0f goal_peak_mb=%.0f\n",
                lines, form.Text5->Text().size() * 2 / 1e6, resultMb, search.ms, search.longestUnansweredMs,
                IdleLongestGapMs(3000), peak, before, before + resultMb, before + 2 * resultMb + 60);
    std::fflush(stdout);
}

// The process's CPU while its event loop runs for `ms`.
double CpuPercentOver(int ms)
{
    const double cpuBefore = ProcessCpuMs();
    QElapsedTimer wall;
    wall.start();
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
    return 100.0 * (ProcessCpuMs() - cpuBefore) / wall.elapsed();
}

void BenchPollingIdle(Form1Window& form, int lines)
{
    const double idle = CpuPercentOver(3000);
    form.Timer1.start();
    // The first tick searches; the ones after it find nothing changed.
    CpuPercentOver(300);
    const double polling = CpuPercentOver(5000);
    form.Timer1.stop();
    std::printf("case=polling_idle_cpu lines=%d cpu_percent=%.2f reference_not_polling_percent=%.2f goal_percent=1\n",
                lines, polling, idle);
    std::fflush(stdout);
}

void BenchPaste(Form1Window& form, const Files& files, int lines)
{
    std::vector<double> pastes;
    for (int run = 0; run < 3; ++run) {
        OfferFileOnClipboard(files.bankWithLf);
        form.Text5->SetText(u"");
        Paint(*form.Text5);
        QElapsedTimer timer;
        timer.start();
        QTest::keyClick(form.Text5, Qt::Key_V, Qt::ControlModifier);
        // A large text is decoded off the GUI thread and comes a little later.
        (void)QTest::qWaitFor([&] { return !form.Text5->Text().empty(); }, 60000);
        Paint(*form.Text5);
        pastes.push_back(timer.nsecsElapsed() / 1e6);
    }
    const double xclipMs = MedianMs(3, [&] { ToolMs({"xclip", "-selection", "clipboard", "-o"}, "/dev/null"); });
    std::printf("case=paste_to_painted lines=%d bank_lines_after=%zu ms=%.0f reference_xclip_ms=%.0f "
                "goal_ms=1500\n",
                lines, form.Text5->Lines().LineCount(), Median(pastes), xclipMs);
    std::fflush(stdout);
}

void BenchLongKeyword(Form1Window& form, const Files& files)
{
    OfferFileOnClipboard(files.keyword50Mb);
    const double xclipMs = MedianMs(1, [&] { ToolMs({"xclip", "-selection", "clipboard", "-o"}, "/dev/null"); });
    {
        EventLoopProbe probe;
        QElapsedTimer timer;
        timer.start();
        QTest::keyClick(form.Text1, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(form.Text1, Qt::Key_V, Qt::ControlModifier);
        (void)QTest::qWaitFor([&] { return form.Text1->Text().size() > 1000; }, 60000);
        Paint(*form.Text1);
        const double pasteMs = timer.nsecsElapsed() / 1e6;
        QApplication::processEvents();
        std::printf("case=keyword_50mb_pasted keyword_units=%zu answer_ms=%.0f longest_unanswered_ms=%.0f "
                    "reference_xclip_ms=%.0f goal_ms=1000\n",
                    form.Text1->Text().size(), pasteMs, probe.LongestGapMs(), xclipMs);
        std::fflush(stdout);
    }

    // A keyword that searches quickly, so that the first tick's search is
    // not what is measured.
    form.Text1->SetText(kRareKeyword);
    OfferFileOnClipboard(files.keyword50Mb);
    EventLoopProbe probe;
    QElapsedTimer timer;
    timer.start();
    form.Timer1.start();
    const bool taken = QTest::qWaitFor([&] { return form.Text1->Text().size() > 1000; }, 60000);
    Paint(*form.Text1);
    const double takenMs = timer.nsecsElapsed() / 1e6;
    // A few ticks more: the search with the long keyword, then nothing changed.
    CpuPercentOver(500);
    form.Timer1.stop();
    std::printf("case=keyword_50mb_polled taken=%d keyword_units=%zu taken_ms=%.0f longest_unanswered_ms=%.0f "
                "reference_xclip_ms=%.0f goal_ms=1000\n",
                taken, form.Text1->Text().size(), takenMs, probe.LongestGapMs(), xclipMs);
    std::fflush(stdout);
}

// The searches alone, after one drop of the bank.
void BenchSearchesOnly(Form1Window& form, int lines, int largeLines)
{
    const Files files = WriteFiles(lines);
    DropFile(form, files.bank);
    BenchSearch(form, files, lines);
    for (const QString& path : {files.bank, files.bankWithLf, files.keyword50Mb})
        QFile::remove(path);
    if (largeLines > 0)
        BenchLargeBankSearch(form, largeLines);
}

void Bench(Form1Window& form, int lines, int largeLines)
{
    const Files files = WriteFiles(lines);

    // The reference keystroke, into a bank of ten lines.
    form.Text5->SetText(GenerateBank(10));
    form.Text5->setFocus();
    const double smallBankMs = MedianMs(15, [&] { TypeKey(*form.Text5); });

    BenchDrop(form, files, lines);
    BenchSearch(form, files, lines);
    BenchTypedKey(form, lines, smallBankMs);
    BenchPollingIdle(form, lines);
    BenchPaste(form, files, lines);
    BenchLongKeyword(form, files);

    for (const QString& path : {files.bank, files.bankWithLf, files.keyword50Mb})
        QFile::remove(path);
    if (largeLines > 0)
        BenchLargeBankSearch(form, largeLines);
}

} // namespace

int main(int argc, char* argv[])
{
    const int lines = argc > 1 ? std::atoi(argv[1]) : 1000000;
    const int largeLines = argc > 2 ? std::atoi(argv[2]) : 0;
    const bool searchesOnly = argc > 3 && std::string(argv[3]) == "search";
    return RunOnProgramWindow(argv[0], [lines, largeLines, searchesOnly](Form1Window& form) {
        if (searchesOnly)
            BenchSearchesOnly(form, lines, largeLines);
        else
            Bench(form, lines, largeLines);
    });
}
