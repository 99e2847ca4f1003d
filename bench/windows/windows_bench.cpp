// The Windows benchmarks, run under Wine on a display of their own by
// run_windows_bench; figures are indicative only.
//   bench_windows window   bank drop and polling tick with the real window
//   bench_windows results   Search to painted in the results box, 1,000,000 lines
//   bench_windows clipboard the polling tick against slow clipboard owners
//   bench_windows hook     CPU time per 1,000 hook records
//   bench_windows flood    (the flooding process the hook case starts)
#include <cstring>

int RunWindowCases();
int RunClipboardCases();
int RunResultsBoxCases(int lines);
int RunHookCases();
int RunFlood();

int main(int argc, char** argv)
{
    const char* what = argc > 1 ? argv[1] : "";
    if (std::strcmp(what, "window") == 0) {
        return RunWindowCases();
    }
    if (std::strcmp(what, "results") == 0) {
        return RunResultsBoxCases(1000000);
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
