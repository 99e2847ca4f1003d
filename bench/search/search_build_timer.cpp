// Times one build's bank search alone, for compare_search_builds, which
// compiles this file against the core library of each of two checkouts and
// runs the two programs in turn on the same bank files.
//
//   search_build_timer --write-bank LINES FILE
//       writes the generated bank of LINES lines to FILE as UTF-16 (the
//       machine's byte order), so that both programs search the same bytes;
//   search_build_timer FILE...
//       prints, per bank and keyword (rare, common, empty),
//       case=<kind> lines=<N> ours_ms=<x>
//       where ours_ms is the median of 7 runs after a warm-up, as in
//       bench_search_tools.
//
// The search is declared here rather than through its header: the header
// has moved and grown between checkouts, the function has stayed the same.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "bench/banks/bank_generator.h"

std::u16string SearchBankText(std::u16string_view keyword, std::u16string_view bank);

namespace {

constexpr int kRuns = 7;

bool WriteBank(int lineCount, const char* path)
{
    const std::u16string bank = GenerateBank(lineCount);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bank.data()), static_cast<std::streamsize>(bank.size() * sizeof(char16_t)));
    return static_cast<bool>(file);
}

bool ReadBank(const char* path, std::u16string& bank)
{
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    const std::streamoff byteCount = file.tellg();
    if (!file || byteCount % static_cast<std::streamoff>(sizeof(char16_t)) != 0)
        return false;
    bank.resize(static_cast<std::size_t>(byteCount) / sizeof(char16_t));
    file.seekg(0);
    return static_cast<bool>(file.read(reinterpret_cast<char*>(bank.data()), byteCount));
}

std::size_t LineCount(std::u16string_view bank)
{
    std::size_t breaks = 0;
    for (std::size_t at = bank.find(u"\r\n"); at != std::u16string_view::npos; at = bank.find(u"\r\n", at + 2))
        ++breaks;
    return bank.empty() ? 0 : breaks + 1;
}

double MedianSearchMilliseconds(std::u16string_view keyword, std::u16string_view bank)
{
    using Clock = std::chrono::steady_clock;
    std::size_t volatile resultSize = SearchBankText(keyword, bank).size(); // warm-up
    std::vector<double> times;
    for (int run = 0; run < kRuns; ++run) {
        const Clock::time_point start = Clock::now();
        resultSize = SearchBankText(keyword, bank).size();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void TimeBank(std::u16string_view bank)
{
    const std::size_t lines = LineCount(bank);
    const std::array<std::pair<const char*, std::u16string_view>, 3> cases = {
        {{"rare", kRareKeyword}, {"common", kCommonKeyword}, {"empty", std::u16string_view()}}};
    for (const auto& [kind, keyword] : cases) {
        std::printf("case=%s lines=%zu ours_ms=%.3f\n", kind, lines, MedianSearchMilliseconds(keyword, bank));
        std::fflush(stdout);
    }
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc == 4 && std::string_view(argv[1]) == "--write-bank")
        return WriteBank(std::atoi(argv[2]), argv[3]) ? 0 : 1;
    if (argc < 2 || std::string_view(argv[1]).starts_with("--")) {
        std::fprintf(stderr, "usage: %s --write-bank LINES FILE | %s FILE...\n", argv[0], argv[0]);
        return 2;
    }
    for (int i = 1; i < argc; ++i) {
        std::u16string bank;
        if (!ReadBank(argv[i], bank)) {
            std::fprintf(stderr, "cannot read %s\n", argv[i]);
            return 1;
        }
        TimeBank(bank);
    }
    return 0;
}
