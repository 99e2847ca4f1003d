// The search window on a real X server with the real backend: how long a
// dropped 100,000-line bank file takes to show in the bank box, and what one
// polling tick costs while the clipboard is empty (read the clipboard,
// search, set the results box). Prints one line per case; times are medians.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <vector>

#include "bench/search/bank_generator.h"
#include "search_window/qt/program.h"
#include "tests/support/drop_on_widget.h"

namespace {

constexpr int kBankLines = 100000;

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void DropFile(Form1Window& form, const QString& path)
{
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    DropOnWidget(*form.Text5->viewport(), data);
}

// From the drop to the bank painted in the box.
double DropToShownMs(Form1Window& form, const QString& path)
{
    form.Text5->SetText(std::u16string());
    QApplication::processEvents();
    QElapsedTimer timer;
    timer.start();
    DropFile(form, path);
    form.Text5->repaint();
    QApplication::processEvents();
    return timer.nsecsElapsed() / 1e6;
}

// One tick of the polling timer, as the timer itself raises it.
double TickMs(Form1Window& form)
{
    form.Text4->SetText(std::u16string());
    QApplication::processEvents();
    QElapsedTimer timer;
    timer.start();
    QMetaObject::invokeMethod(&form.Timer1, "timeout");
    form.Text4->repaint();
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    std::setlocale(LC_ALL, "C.UTF-8");
    const auto program = Program::Start();
    if (!program) {
        std::fputs("no display\n", stderr);
        return 1;
    }
    Form1Window& form = program->Window();
    QTest::qWaitForWindowExposed(&form);

    const QString bankPath = QDir(qEnvironmentVariable("QLOOKUP_BENCH_OUT", QDir::tempPath())).filePath("window_bank.txt");
    QFile bankFile(bankPath);
    bankFile.open(QIODevice::WriteOnly);
    bankFile.write(GenerateBank(kBankLines).toUtf8());
    bankFile.close();

    std::vector<double> drops;
    for (int run = 0; run < 7; ++run) {
        drops.push_back(DropToShownMs(form, bankPath));
    }
    std::printf("case=drop_to_shown lines=%d bytes=%lld ms=%.1f\n", kBankLines,
                static_cast<long long>(QFileInfo(bankPath).size()), Median(drops));

    // Polling as after a smear, but with ticks only when this benchmark
    // raises them.
    form.Timer1.start(3600 * 1000);
    const struct {
        const char* kind;
        QString keyword;
    } keywords[] = {{"rare", kRareKeyword}, {"common", kCommonKeyword}};
    for (const auto& keyword : keywords) {
        form.Text1->SetText(keyword.keyword.toStdU16String());
        std::vector<double> ticks;
        for (int run = 0; run < 15; ++run) {
            ticks.push_back(TickMs(form));
        }
        std::printf("case=tick_empty_clipboard keyword=%s lines=%d results_chars=%lld ms=%.1f\n", keyword.kind,
                    kBankLines, static_cast<long long>(form.Text4->Text().size()), Median(ticks));
    }
    QFile::remove(bankPath);
    return 0;
}
