// The Windows benchmarks, run under Wine on a display of their own by
// run_windows_bench; figures are indicative only.
//   bench_windows bank-file LINES PATH  writes the bank the window cases use
//   bench_windows window PATH   the bank file dropped, a typed key, Search to
//                               painted, and the polling tick
//   bench_windows paste PATH    the bank file's text pasted into the bank box
//   bench_windows clipboard     the polling tick against slow clipboard owners
//   bench_windows hook          CPU time per 1,000 hook records
//   bench_windows flood         (the flooding process the hook case starts)
//   bench_windows clipboard-owner PATH  (the other program the paste case starts)
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bench/windows/bank_file.h"
#include "platform/win_types.h"

int RunWindowCases(const std::u16string& bankPath);
int RunPasteCases(const std::u16string& bankPath);
int RunClipboardOwner(const std::u16string& bankPath);
int RunClipboardCases();
int RunHookCases();
int RunFlood();

namespace {

// Paths are passed in ASCII (the benchmark's own files).
std::u16string Widened(const char* text)
{
    return std::u16string(text, text + std::strlen(text));
}

} // namespace

int main(int argc, char** argv)
{
    const char* what = argc > 1 ? argv[1] : "";
    if (std::strcmp(what, "bank-file") == 0 && argc == 4) {
        const bool written = WriteAnsiBankFile(std::atoi(argv[2]), Widened(argv[3]));
        std::printf("-- bank file of %s lines in code page %u: %s\n", argv[2], GetACP(), written ? "written" : "NOT written");
        return written ? 0 : 1;
    }
    if (std::strcmp(what, "window") == 0 && argc == 3) {
        return RunWindowCases(Widened(argv[2]));
    }
    if (std::strcmp(what, "paste") == 0 && argc == 3) {
        return RunPasteCases(Widened(argv[2]));
    }
    if (std::strcmp(what, "clipboard-owner") == 0 && argc == 3) {
        return RunClipboardOwner(Widened(argv[2]));
    }
    if (std::strcmp(what, "clipboard") == 0) {
        return RunClipboardCases();
    }
    if (std::strcmp(what, "hook") == 0) {
        return RunHookCases();
    }
    if (std::strcmp(what, "flood") == 0) {
        return RunFlood();
    }
    return 2;
}
