// Every search kernel (scalar, and the vector ones this processor runs)
// against the same reference, on texts heavy in repeated units so that the
// vector filter's candidates often fail the full comparison.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "search_window/utf16_find.h"
#include "search_window/utf16_find_kernels.h"

namespace {

// One row of the parameterized suites: a label that becomes the test name suffix, plus the
// single-needle kernel and the two-unit kernel checked against the same reference.
struct Kernel {
    const char* name;
    FindKernel find;
    FindPairsKernel findPairs;
};

// Scalar is always included; Sse2 whenever QLOOKUP_X86_SIMD is defined at build time; Avx2 only if
// the running processor reports it.
std::vector<Kernel> KernelsThisProcessorRuns()
{
    std::vector<Kernel> kernels{{"Scalar", &FindScalar, &FindPairsScalar}};
#ifdef QLOOKUP_X86_SIMD
    kernels.push_back({"Sse2", &FindSse2, &FindPairsSse2});
    if (ProcessorHasAvx2())
        kernels.push_back({"Avx2", &FindAvx2, &FindPairsAvx2});
#endif
    return kernels;
}

std::u16string RandomText(std::mt19937& generator, int length)
{
    // 'a' appears twice, so it is drawn 2 times in 8, making runs like "aa" and partial matches
    // common. The two surrogate halves are drawn independently, so they also turn up alone or in
    // reversed order.
    static const char16_t kAlphabet[] = {u'a', u'b', u'a', u'\r', u'\n', u'题', 0xD83D, 0xDE00};
    // std::size gives 8 here, so indices run 0 to 7.
    std::uniform_int_distribution<int> pick(0, std::size(kAlphabet) - 1);
    std::u16string text;
    for (int i = 0; i < length; ++i)
        text += kAlphabet[pick(generator)];
    return text;
}

int Between(std::mt19937& generator, int low, int high)
{
    return std::uniform_int_distribution<int>(low, high)(generator);
}

class FindKernelOracle : public testing::TestWithParam<Kernel> {};

TEST_P(FindKernelOracle, AgreesWithStringFind)
{
    // A fixed seed makes each run draw the same texts, so a round number in the trace names one
    // failing case.
    std::mt19937 generator(77);
    for (int round = 0; round < 3000; ++round) {
        const std::u16string haystack = RandomText(generator, Between(generator, 1, 300));
        const std::u16string needle = RandomText(generator, Between(generator, 1, 40));
        // from may equal the haystack size, so searches that start at the very end are covered.
        const std::size_t from = static_cast<std::size_t>(Between(generator, 0, static_cast<int>(haystack.size())));
        // from never exceeds size, so the subtraction cannot wrap. For example, size 10, from 8
        // and a 3-unit needle leaves 2 units and is skipped.
        if (needle.size() > haystack.size() - from)
            continue; // FindUtf16 answers these itself
        const std::size_t expected = haystack.find(needle, from);
        SCOPED_TRACE(testing::Message() << "round " << round);
        // A kernel reports a miss as -1, so the reference's npos is mapped to -1 before comparing.
        ASSERT_EQ(GetParam().find(haystack.data(), haystack.size(), needle.data(), needle.size(), from),
                  expected == std::u16string::npos ? -1 : static_cast<std::ptrdiff_t>(expected));
    }
}

// Every run of two units, as string find gives them one after the other;
// runs of one unit twice ("aa") must not overlap.
TEST_P(FindKernelOracle, FindsEveryPairAsRepeatedFindDoes)
{
    std::mt19937 generator(78);
    // Covers two different units, one unit twice, the reversed break, and a surrogate pair.
    const std::u16string pairs[] = {u"\r\n", u"aa", u"\n\r", u"\xD83D\xDE00"};
    for (int round = 0; round < 3000; ++round) {
        const std::u16string text = RandomText(generator, Between(generator, 0, 300));
        const std::u16string& pair = pairs[round % std::size(pairs)];
        const std::size_t from = static_cast<std::size_t>(Between(generator, 0, static_cast<int>(text.size())));
        std::vector<std::size_t> expected;
        // Resuming at at + 2 makes "aaa" yield only 0, not both 0 and 1.
        for (std::size_t at = text.find(pair, from); at != std::u16string::npos; at = text.find(pair, at + 2))
            expected.push_back(at);
        std::vector<std::size_t> found{12345};  // appended to, never cleared
        GetParam().findPairs(text.data(), text.size(), pair[0], pair[1], from, found);
        // The sentinel must still lead the list, which checks that the kernel only appended.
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
    // Starting at 1 skips the match at 0, so the next one is at 3.
    EXPECT_EQ(FindUtf16(text, u"ab", 1), 3);
    EXPECT_EQ(FindUtf16(text, u"", 5), 5) << "the empty needle at the end";
    EXPECT_EQ(FindUtf16(text, u"", 6), -1) << "past the end";
    EXPECT_EQ(FindUtf16(text, u"b", 6), -1);
    EXPECT_EQ(FindUtf16(text, u"abcabc"), -1) << "longer than the haystack";
}

} // namespace
