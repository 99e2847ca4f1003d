// Every search kernel (scalar, and the vector ones this processor runs)
// against the same reference: on random texts heavy in repeated units, so
// that the filter's candidates often fail the full comparison, and on a
// table of keywords built to make a plain compare-at-each-candidate search
// quadratic, where the units compared must stay within twice the text.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "search_window/search/utf16_find.h"
#include "search_window/search/utf16_find_kernels.h"
#include "search_window/search/utf16_finder.h"
#include "tests/support/utf16_test_text.h"

namespace {

struct Kernel {
    const char* name;
    CandidateKernel findCandidate;
    FindPairsKernel findPairs;
};

void PrintTo(const Kernel& kernel, std::ostream* out)
{
    *out << kernel.name;
}

std::vector<Kernel> KernelsThisProcessorRuns()
{
    std::vector<Kernel> kernels{{"Scalar", &FindCandidateScalar, &FindPairsScalar}};
#ifdef QLOOKUP_X86_SIMD
    kernels.push_back({"Sse2", &FindCandidateSse2, &FindPairsSse2});
    if (ProcessorHasAvx2())
        kernels.push_back({"Avx2", &FindCandidateAvx2, &FindPairsAvx2});
#endif
    return kernels;
}

std::ptrdiff_t ReferenceFind(const std::u16string& haystack, const std::u16string& needle, std::size_t from)
{
    const std::size_t found = haystack.find(needle, from);
    return found == std::u16string::npos ? -1 : static_cast<std::ptrdiff_t>(found);
}

std::u16string Repeat(std::u16string_view piece, std::size_t times)
{
    std::u16string text;
    for (std::size_t i = 0; i < times; ++i)
        text += piece;
    return text;
}

class FindKernelOracle : public testing::TestWithParam<Kernel> {};

// Texts over a rich alphabet, and over two letters, where needles taken
// from the text and then changed in one place are often periodic and
// nearly found.
TEST_P(FindKernelOracle, AgreesWithStringFind)
{
    std::mt19937 generator(77);
    const std::u16string alphabets[] = {u"aba\r\n题\xD83D\xDE00", u"ab"};
    for (int round = 0; round < 4000; ++round) {
        const std::u16string& alphabet = alphabets[round % 2];
        const std::u16string haystack = RandomUtf16Text(generator, alphabet, RandomBetween(generator, 1, 300));
        std::u16string needle;
        if (round % 4 < 2) {
            needle = RandomUtf16Text(generator, alphabet, RandomBetween(generator, 1, 40));
        } else {
            const int start = RandomBetween(generator, 0, static_cast<int>(haystack.size()) - 1);
            needle = haystack.substr(start, RandomBetween(generator, 1, 60));
            if (round % 8 < 4)
                needle[RandomBetween(generator, 0, static_cast<int>(needle.size()) - 1)] ^= 3;
        }
        // One finder for several searches, as the bank search uses it.
        Utf16Finder finder(needle, GetParam().findCandidate);
        for (int search = 0; search < 3; ++search) {
            const std::size_t from = static_cast<std::size_t>(RandomBetween(generator, 0, static_cast<int>(haystack.size()) + 1));
            SCOPED_TRACE(testing::Message() << "round " << round << ", from " << from);
            ASSERT_EQ(finder.Find(haystack, from), ReferenceFind(haystack, needle, from));
        }
    }
}

struct HostileCase {
    const char* name;
    std::u16string haystack;
    std::u16string needle;
};

std::u16string FibonacciWord(std::size_t length)
{
    std::u16string previous = u"a";
    std::u16string word = u"ab";
    while (word.size() < length) {
        std::u16string next = word + previous;
        previous = std::move(word);
        word = std::move(next);
    }
    return word.substr(0, length);
}

std::vector<HostileCase> HostileCases()
{
    constexpr std::size_t kText = 16000;
    const std::u16string as(kText, u'a');
    const std::u16string run(400, u'a');
    const std::u16string fibonacci = FibonacciWord(kText);
    std::u16string fibonacciChanged = fibonacci.substr(5000, 1200);
    fibonacciChanged.back() = fibonacciChanged.back() == u'a' ? u'b' : u'a';
    return {
        {"BInTheMiddleOfAs", as, run + u"b" + run},
        {"BAtTheEndOfAs", as, run + u"b"},
        {"BAtTheStartOfAs", as, u"b" + run},
        {"BInTheMiddleFoundAtTheEnd", as + u"b" + run, run + u"b" + run},
        {"OneAMoreThanEachRun", Repeat(run.substr(1) + u"b", 40), run},
        {"RunsOfAsOneShort", Repeat(run + u"b", 40), run + u"b" + run + u"a"},
        {"PeriodicNeedleBrokenAtItsEnd", Repeat(u"ab", kText / 2), Repeat(u"ab", 400) + u"b"},
        {"PeriodicNeedleBrokenAtItsStart", Repeat(u"ab", kText / 2), u"b" + Repeat(u"ab", 400) + u"b"},
        {"FibonacciWordChangedAtItsEnd", fibonacci, fibonacciChanged},
        {"FibonacciWordFound", fibonacci, fibonacci.substr(7000, 1200)},
        {"SurrogateHalvesRepeated", Repeat(u"\xD83D\xDE00", kText / 2), Repeat(u"\xD83D\xDE00", 200) + u"\xD83D"},
    };
}

void PrintTo(const HostileCase& c, std::ostream* out)
{
    *out << c.name;
}

// Each case also runs from a place inside the text, as the bank search
// starts each search after the line it last listed.
TEST_P(FindKernelOracle, HostileNeedlesFoundInLinearWork)
{
    for (const HostileCase& c : HostileCases()) {
        for (const std::size_t from : {std::size_t{0}, c.haystack.size() / 3}) {
            SCOPED_TRACE(testing::Message() << c.name << ", from " << from);
            Utf16Finder finder(c.needle, GetParam().findCandidate);
            ASSERT_EQ(finder.Find(c.haystack, from), ReferenceFind(c.haystack, c.needle, from));
            EXPECT_LE(finder.UnitsCompared(), 2 * (c.haystack.size() - from));
        }
    }
}

// Every run of two units, as string find gives them one after the other;
// runs of one unit twice ("aa") must not overlap.
TEST_P(FindKernelOracle, FindsEveryPairAsRepeatedFindDoes)
{
    std::mt19937 generator(78);
    const std::u16string pairs[] = {u"\r\n", u"aa", u"\n\r", u"\xD83D\xDE00"};
    for (int round = 0; round < 3000; ++round) {
        const std::u16string text = RandomUtf16Text(generator, u"aba\r\n题\xD83D\xDE00", RandomBetween(generator, 0, 300));
        const std::u16string& pair = pairs[round % std::size(pairs)];
        const std::size_t from = static_cast<std::size_t>(RandomBetween(generator, 0, static_cast<int>(text.size())));
        std::vector<std::size_t> expected;
        for (std::size_t at = text.find(pair, from); at != std::u16string::npos; at = text.find(pair, at + 2))
            expected.push_back(at);
        std::vector<std::size_t> found{12345};  // appended to, never cleared
        GetParam().findPairs(text.data(), text.size(), pair[0], pair[1], from, found);
        expected.insert(expected.begin(), 12345);
        SCOPED_TRACE(testing::Message() << "round " << round);
        ASSERT_EQ(found, expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Kernels, FindKernelOracle, testing::ValuesIn(KernelsThisProcessorRuns()),
                         [](const testing::TestParamInfo<Kernel>& info) { return std::string(info.param.name); });

TEST(FindUtf16, EdgesOfTheRange)
{
    const std::u16string text = u"abcab";
    EXPECT_EQ(FindUtf16(text, u"ab", 1), 3);
    EXPECT_EQ(FindUtf16(text, u"", 5), 5) << "the empty needle at the end";
    EXPECT_EQ(FindUtf16(text, u"", 6), -1) << "past the end";
    EXPECT_EQ(FindUtf16(text, u"b", 6), -1);
    EXPECT_EQ(FindUtf16(text, u"abcabc"), -1) << "longer than the haystack";
}

} // namespace
