// The Search button path with real widgets on a 100,000-line bank: read the
// bank box, search, set the results box; and what setting a bank of that
// size and typing into it cost the bank box. Runs on the display in DISPLAY, or
// offscreen without one.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <cstdio>

#include "bench/banks/bank_generator.h"
#include "search_window/qt/form1_window.h"
#include "tests/support/fake_clipboard.h"
#include "tests/support/fake_desktop.h"
#include "tests/support/fake_window_attacher.h"

namespace {

constexpr int kBankLines = 100000;

const std::u16string& Bank()
{
    static const std::u16string bank = GenerateBank(kBankLines);
    return bank;
}

// One window for all benchmarks, shown as the user sees it.
Form1Window& Window()
{
    static Form1Window* form = [] {
        // The desktop services play no part in the Search button path.
        static FakeDesktop desktop;
        static FakeClipboard clipboard;
        static FakeWindowAttacher windows(desktop);
        auto* created = new Form1Window(desktop, windows, clipboard);
        created->show();
        if (!QTest::qWaitForWindowExposed(created))
            std::fputs("bench_search_window: the window was not exposed; repaints draw nothing\n", stderr);
        return created;
    }();
    return *form;
}

void ButtonPath(benchmark::State& state, const std::u16string& keyword, bool repaint)
{
    Form1Window& form = Window();
    form.Text5->SetText(Bank());
    form.Text1->SetText(keyword);
    for (auto _ : state) {
        state.PauseTiming();
        // Otherwise the results box would see the same text each time and
        // have nothing to do.
        form.Text4->SetText(std::u16string());
        QApplication::processEvents();
        state.ResumeTiming();
        form.Command1->click();
        if (repaint)
            form.Text4->repaint();
    }
}

void BM_ButtonPath_Rare(benchmark::State& state) { ButtonPath(state, kRareKeyword, false); }
void BM_ButtonPath_RareWithRepaint(benchmark::State& state) { ButtonPath(state, kRareKeyword, true); }
void BM_ButtonPath_Common(benchmark::State& state) { ButtonPath(state, kCommonKeyword, false); }

void BM_SetBankText(benchmark::State& state)
{
    Form1Window& form = Window();
    for (auto _ : state) {
        state.PauseTiming();
        form.Text5->SetText(std::u16string());
        QApplication::processEvents();
        state.ResumeTiming();
        form.Text5->SetText(Bank());
        form.Text5->repaint();
    }
}

// One key typed at the end of the bank: the text current and the box painted.
void BM_TypeIntoBank(benchmark::State& state)
{
    Form1Window& form = Window();
    form.Text5->SetText(Bank());
    for (auto _ : state) {
        form.Text5->SetSelection(form.Text5->Text().size(), form.Text5->Text().size());
        form.Text5->InsertText(u"x");
        benchmark::DoNotOptimize(form.Text5->Text().size());
        form.Text5->viewport()->repaint();
    }
}

BENCHMARK(BM_ButtonPath_Rare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ButtonPath_RareWithRepaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ButtonPath_Common)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SetBankText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TypeIntoBank)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
