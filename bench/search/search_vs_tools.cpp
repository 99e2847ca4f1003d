// Times the bank search against ripgrep and grep searching the same bank as a
// UTF-8 file, and against a memchr pass over the bank's bytes (the floor set
// by memory bandwidth). Prints one line per bank size and keyword kind:
//   case=<kind> lines=<N> ours_ms=<x> rg_ms=<y> grep_ms=<z> memchr_ms=<w>
// Each figure is the median of several runs. The tools run as whole
// processes with their output written to a file. Then keywords built to make
// a naive search quadratic, against a memchr pass over their bank:
//   case=hostile_<kind> keyword_units=<K> bank_units=<N> ours_ms=<x> memchr_ms=<w> goal_ms=<3w>
//
// Usage: bench_search_tools OUTPUT_DIR [LINES...]
#include <QElapsedTimer>
#include <QFile>
#include <QString>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "bench/banks/bank_generator.h"
#include "search_window/search/search_bank.h"

extern char** environ;

namespace {

constexpr int kRuns = 7;

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

template <typename Work>
double MedianMilliseconds(Work work)
{
    std::vector<double> times;
    work(); // warm-up: page cache, first-touch of memory
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    return Median(times);
}

// Runs a tool to completion with its output going to `outputPath`; false if
// it could not be started or failed (grep and rg exit 1 for "no match").
bool RunTool(const std::vector<std::string>& arguments, const std::string& outputPath)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) <= 1;
}

double ToolMilliseconds(const std::vector<std::string>& arguments, const std::string& outputPath)
{
    bool ok = true;
    const double ms = MedianMilliseconds([&] { ok = RunTool(arguments, outputPath) && ok; });
    return ok ? ms : -1.0;
}

// A byte value that the bank does not hold, so memchr reads every byte.
int AbsentByte(const unsigned char* bytes, std::size_t size)
{
    std::array<std::size_t, 256> counts{};
    for (std::size_t i = 0; i < size; ++i)
        ++counts[bytes[i]];
    const auto rarest = std::min_element(counts.begin(), counts.end());
    return static_cast<int>(rarest - counts.begin());
}

struct KeywordCase {
    const char* kind;
    std::u16string keyword;
};

void BenchBank(int lineCount, const std::string& outputDir)
{
    const std::u16string bank16 = GenerateBank(lineCount);
    const QString bank = QString::fromStdU16String(bank16);
    const std::string bankPath = outputDir + "/bank_" + std::to_string(lineCount) + ".txt";
    const std::string resultPath = outputDir + "/result.txt";
    {
        QFile file(QString::fromStdString(bankPath));
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(bank.toUtf8());
    }

    const auto* bytes = reinterpret_cast<const unsigned char*>(bank.utf16());
    const std::size_t byteCount = static_cast<std::size_t>(bank.size()) * sizeof(char16_t);
    const int absent = AbsentByte(bytes, byteCount);
    const void* volatile memchrResult = nullptr;
    const double memchrMs = MedianMilliseconds([&] { memchrResult = std::memchr(bytes, absent, byteCount); });

    const std::array<KeywordCase, 3> cases = {{{"rare", kRareKeyword}, {"common", kCommonKeyword}, {"empty", std::u16string()}}};
    for (const KeywordCase& c : cases) {
        qsizetype resultSize = 0;
        const double oursMs = MedianMilliseconds([&] { resultSize = static_cast<qsizetype>(SearchBankText(c.keyword, bank16).size()); });
        const std::string keyword = QString::fromStdU16String(c.keyword).toStdString();
        const double rgMs = ToolMilliseconds({"rg", "--no-config", "-F", "--", keyword, bankPath}, resultPath);
        const double grepMs = ToolMilliseconds({"grep", "-F", "--", keyword, bankPath}, resultPath);
        std::printf("case=%s lines=%d ours_ms=%.2f rg_ms=%.2f grep_ms=%.2f memchr_ms=%.2f\n", c.kind, lineCount,
                    oursMs, rgMs, grepMs, memchrMs);
        std::fprintf(stderr, "  (bank %.1f MB UTF-16, result %.1f MB)\n", byteCount / 1e6,
                     resultSize * 2 / 1e6);
        std::fflush(stdout);
    }
}

std::u16string Repeated(std::u16string_view piece, std::size_t length)
{
    std::u16string text;
    text.reserve(length + piece.size());
    while (text.size() < length)
        text += piece;
    text.resize(length);
    return text;
}

// Keywords that make a search which compares the whole keyword at each
// place its ends agree take time in proportion to the bank times the
// keyword: a…ab…a in a bank of a's. Beside them, banks where the filter lets
// through many places: runs of a's one shorter than the keyword a…a, and a
// keyword ab…ab broken at its end in a bank of ab. Each bank is one line of
// 4 Mi units.
void BenchHostileKeywords()
{
    constexpr std::size_t kBankUnits = std::size_t{4} << 20;
    for (const std::size_t keywordUnits : {1024, 4096, 16384}) {
        const std::u16string half(keywordUnits / 2, u'a');
        const std::u16string as(keywordUnits, u'a');
        const struct {
            const char* kind;
            std::u16string bank;
            std::u16string keyword;
        } cases[] = {
            {"hostile_a_b_a", std::u16string(kBankUnits, u'a'), half + u"b" + half.substr(1)},
            {"hostile_runs_one_short", Repeated(as.substr(1) + u"b", kBankUnits), as},
            {"hostile_periodic_broken", Repeated(u"ab", kBankUnits), Repeated(u"ab", keywordUnits - 1) + u"a"},
            {"hostile_a_b_a_in_ab", Repeated(u"ab", kBankUnits), half + u"b" + half.substr(1)},
        };
        for (const auto& c : cases) {
            const auto* bytes = reinterpret_cast<const unsigned char*>(c.bank.data());
            const std::size_t byteCount = c.bank.size() * sizeof(char16_t);
            const void* volatile memchrResult = nullptr;
            const double memchrMs = MedianMilliseconds([&] { memchrResult = std::memchr(bytes, 'c', byteCount); });
            std::size_t resultSize = 0;
            const double oursMs = MedianMilliseconds([&] { resultSize = SearchBankText(c.keyword, c.bank).size(); });
            std::printf("case=%s keyword_units=%zu bank_units=%zu ours_ms=%.2f memchr_ms=%.2f goal_ms=%.2f "
                        "listed=%d\n",
                        c.kind, c.keyword.size(), c.bank.size(), oursMs, memchrMs, 3 * memchrMs, resultSize > 0 ? 1 : 0);
            std::fflush(stdout);
        }
    }
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR [LINES...]\n", argv[0]);
        return 2;
    }
    const std::string outputDir = argv[1];
    std::vector<int> lineCounts = {10000, 100000, 1000000};
    if (argc > 2) {
        lineCounts.clear();
        for (int i = 2; i < argc; ++i)
            lineCounts.push_back(std::atoi(argv[i]));
    }
    setenv("LC_ALL", "C.UTF-8", 1);
    for (const int lines : lineCounts)
        BenchBank(lines, outputDir);
    BenchHostileKeywords();
    return 0;
}
