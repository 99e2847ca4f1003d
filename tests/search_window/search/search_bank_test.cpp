// The bank search: a table of hand-picked cases, a randomized comparison with
// a plain split-and-find reference, and banks beyond 32,768 lines.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "search_window/search/search_bank.h"
#include "tests/support/utf16_test_text.h"

namespace {

using Lines = std::vector<std::u16string>;

const std::u16string kRule(64, u'-');

// The expected result for the given matched lines, in order.
std::u16string Listing(const Lines& lines)
{
    std::u16string result;
    for (const std::u16string& line : lines)
        result += line + u"\r\n" + kRule + u"\r\n";
    return result;
}

// The straightforward reading of the rule: split at CR LF, look for the
// keyword in each non-empty line.
std::u16string ReferenceSearch(const std::u16string& keyword, const std::u16string& bank)
{
    Lines matched;
    for (const std::u16string& line : SplitAtCrLf(bank)) {
        if (!line.empty() && line.find(keyword) != std::u16string::npos)
            matched.push_back(line);
    }
    return Listing(matched);
}

struct SearchCase {
    const char* name;
    std::u16string keyword;
    std::u16string bank;
    Lines expectedLines;
};

// Names the case in test listings, which otherwise show its raw bytes.
void PrintTo(const SearchCase& c, std::ostream* out)
{
    *out << c.name;
}

class SearchBankTable : public testing::TestWithParam<SearchCase> {};

TEST_P(SearchBankTable, ListsExactlyTheLinesHoldingTheKeyword)
{
    const SearchCase& c = GetParam();
    EXPECT_EQ(SearchBankText(c.keyword, c.bank), Listing(c.expectedLines));
}

const std::u16string kSmile = u"\U0001F600";

INSTANTIATE_TEST_SUITE_P(
    Cases, SearchBankTable,
    testing::Values(
        SearchCase{"LinesInBankOrder", u"ab", u"xabx\r\nyy\r\nab", {u"xabx", u"ab"}},
        SearchCase{"EmptyKeywordListsEveryNonEmptyLine", u"", u"a\r\n\r\nb c\r\n\r\n", {u"a", u"b c"}},
        SearchCase{"CaseMatters", u"AB", u"ab\r\nAB\r\naB", {u"AB"}},
        SearchCase{"WidthMatters", u"ＡＢ", u"AB\r\nＡＢ", {u"ＡＢ"}},
        SearchCase{"EmptyLastLineNeverListed", u"", u"q\ta\r\n", {u"q\ta"}},
        SearchCase{"LfOnlyBankIsOneLine", u"b", u"a\nb\nc", {u"a\nb\nc"}},
        SearchCase{"LoneCrBelongsToItsLine", u"\rb", u"a\rb\r\nc", {u"a\rb"}},
        SearchCase{"NoMatchGivesEmptyText", u"zz", u"ab\r\ncd", {}},
        SearchCase{"KeywordHoldingCrLfNeverFound", u"a\r\nb", u"a\r\nb", {}},
        SearchCase{"EmptyKeywordWithCrLfStillNeverFound", u"\r\n", u"\r\n\r\n", {}},
        SearchCase{"KeywordEndingInCrNotFoundAcrossBreak", u"ab\r", u"xab\r\nab\r\r\nab", {u"ab\r"}},
        SearchCase{"KeywordStartingWithLfNotFoundAcrossBreak", u"\nab", u"x\r\nab\r\n\nab", {u"\nab"}},
        SearchCase{"LineHoldingKeywordTwiceListedOnce", u"a", u"aaa\r\nbab", {u"aaa", u"bab"}},
        SearchCase{"KeywordLongerThanLine", u"abcdef", u"abc\r\nabcdef", {u"abcdef"}},
        SearchCase{"KeywordAtEndOfBank", u"题", u"问\r\n答题", {u"答题"}},
        SearchCase{"WholeLineAsKeyword", u"q1\ta1", u"q1\ta1\r\nq2\ta2", {u"q1\ta1"}},
        SearchCase{"EmptyBank", u"a", u"", {}},
        SearchCase{"EmptyKeywordEmptyBank", u"", u"", {}},
        SearchCase{"OnlyLineBreaks", u"", u"\r\n\r\n\r\n", {}},
        SearchCase{"SurrogatePairs", kSmile, u"a" + kSmile + u"b\r\nc", {u"a" + kSmile + u"b"}},
        SearchCase{"HalfSurrogateComparedByCodeUnit", kSmile.substr(0, 1), u"x" + kSmile + u"\r\ny", {u"x" + kSmile}}),
    [](const testing::TestParamInfo<SearchCase>& info) { return std::string(info.param.name); });

// Banks and keywords drawn from a small alphabet heavy in CR and LF, so that
// keywords often sit at line ends, begin with LF or end with CR next to a CR
// LF, and lines are often empty. Banks up to a few thousand units also run the
// vector search across many blocks.
class RandomText {
public:
    explicit RandomText(unsigned seed) : generator_(seed) {}

    std::u16string Make(int length)
    {
        static constexpr std::u16string_view kAlphabet = u"ab\r\n\r\n题\xD83D\xDE00\t";
        return RandomUtf16Text(generator_, kAlphabet, length);
    }

    int Between(int low, int high) { return RandomBetween(generator_, low, high); }

private:
    std::mt19937 generator_;
};

TEST(SearchBankRandom, AgreesWithSplitAndFindReference)
{
    RandomText random(20240611);
    for (int round = 0; round < 4000; ++round) {
        const std::u16string bank = random.Make(round % 10 == 0 ? random.Between(0, 4000) : random.Between(0, 120));
        std::u16string keyword;
        switch (round % 3) {
        case 0: // a piece of the bank, so that it is found at least as a run of units
            if (!bank.empty()) {
                const int start = random.Between(0, static_cast<int>(bank.size()) - 1);
                keyword = bank.substr(start, random.Between(0, 6));
            }
            break;
        case 1:
            keyword = random.Make(random.Between(0, 4));
            break;
        default: // letters framed by a line break unit on either side
            keyword = std::u16string(random.Between(0, 1) ? u"\n" : u"") +
                      WithoutLineBreakUnits(random.Make(random.Between(1, 3))) +
                      std::u16string(random.Between(0, 1) ? u"\r" : u"");
            break;
        }
        SCOPED_TRACE(testing::Message() << "round " << round);
        ASSERT_EQ(SearchBankText(keyword, bank), ReferenceSearch(keyword, bank));
    }
}

// A line index kept in 16 bits would stop at, or wrap before, line 32,768.
TEST(SearchBankLarge, SearchesEveryLineOfABankBeyond32768Lines)
{
    constexpr int kLines = 100000;
    Lines lines;
    for (int i = 0; i < kLines; ++i) {
        const std::u16string number = Utf16Number(i);
        lines.push_back(u"第" + number + u"题\t答案" + number);
    }
    for (const int marked : {0, 32767, 32768, 65535, 65536, kLines - 1})
        lines[marked] += u"★";
    const std::u16string bank = JoinWithCrLf(lines);

    EXPECT_EQ(SearchBankText(u"★", bank),
              Listing({lines[0], lines[32767], lines[32768], lines[65535], lines[65536], lines[kLines - 1]}));
    EXPECT_EQ(SearchBankText(u"", bank), Listing(lines));
}

// Keywords that would make a compare-at-each-candidate search quadratic, on
// lines of one repeated unit that are just shorter, as long as, and longer
// than the keyword.
TEST(SearchBankLarge, LongRepetitiveKeywordsAsTheReferenceFindsThem)
{
    const std::u16string run(300, u'a');
    Lines lines;
    for (const std::size_t length : {299, 300, 601, 602, 5000})
        lines.push_back(std::u16string(length, u'a'));
    lines.push_back(run + u"b" + run + u"\r");
    const std::u16string bank = JoinWithCrLf(lines);
    for (const std::u16string& keyword : {run, run + u"b" + run, run + u"b", u"b" + run, run + u"a" + run + u"a"}) {
        SCOPED_TRACE(testing::Message() << "keyword of " << keyword.size() << " units");
        EXPECT_EQ(SearchBankText(keyword, bank), ReferenceSearch(keyword, bank));
    }
}

// Stretches of the search end at line breaks of a bank heavy in CR and LF; a
// search continued one stretch at a time lists what the reference lists.
TEST(SearchBankLarge, SearchInSlicesAgreesWithTheReference)
{
    RandomText random(99);
    const std::u16string bank = random.Make(2500000);
    for (const std::u16string keyword : {u"", u"a", u"\nab", u"b\r", u"题\t"}) {
        for (const std::size_t kept : {std::size_t{0}, std::size_t{1} << 18}) {
            SCOPED_TRACE(testing::Message() << "keyword of " << keyword.size() << " units, kept " << kept);
            BankSearch search(keyword, bank, kept);
            int slices = 1;
            while (!search.Continue(BankSearch::Clock::time_point::min()))
                ++slices;
            EXPECT_GE(slices, 3);
            EXPECT_EQ(search.TakeResult().text, ReferenceSearch(keyword, bank));
        }
    }
}

// Searches that list more lines than the measuring pass keeps find the rest
// again while writing; the result is the same.
TEST(SearchBankLarge, ListsBeyondTheKeptLinesAsBeforeThem)
{
    RandomText random(4711);
    for (int round = 0; round < 300; ++round) {
        const std::u16string bank = random.Make(random.Between(0, 400));
        const std::u16string keyword = round % 2 == 0 ? std::u16string() : random.Make(random.Between(1, 2));
        for (const std::size_t kept : {0, 1, 2, 5}) {
            SCOPED_TRACE(testing::Message() << "round " << round << ", kept " << kept);
            ASSERT_EQ(SearchBankText(keyword, bank, kept), ReferenceSearch(keyword, bank));
        }
    }
}

// The lines the search notes as it writes are those found in its result by
// a look at the text, over banks heavy in lone CR and LF (a listed line may
// end in CR or begin with LF, next to the CR LF that follows it), whether
// the lines were kept from the measuring pass or found again while writing.
TEST(SearchBankRandom, NotesTheLinesOfItsResult)
{
    RandomText random(314);
    for (int round = 0; round < 300; ++round) {
        const std::u16string bank = random.Make(random.Between(0, 400));
        const std::u16string keyword = round % 2 == 0 ? std::u16string() : random.Make(random.Between(1, 2));
        for (const std::size_t kept : {std::size_t{0}, std::size_t{3}, std::size_t{1} << 18}) {
            SCOPED_TRACE(testing::Message() << "round " << round << ", kept " << kept);
            BankSearch search(keyword, bank, kept);
            while (!search.Continue(BankSearch::Clock::time_point::min())) {
            }
            const SearchResult result = search.TakeResult();
            const LineIndex found(result.text);
            ASSERT_EQ(result.lines.TextLength(), result.text.size());
            ASSERT_EQ(result.lines.LineCount(), found.LineCount());
            for (std::size_t line = 0; line < found.LineCount(); ++line) {
                ASSERT_EQ(result.lines.LineStart(line), found.LineStart(line)) << "line " << line;
                ASSERT_EQ(result.lines.LineEnd(line), found.LineEnd(line)) << "line " << line;
            }
            ASSERT_GE(result.lines.LongestLineBound(), found.LongestLineBound());
        }
    }
}

// A search told the text the results box shows says whether its result is
// that text, over results that differ from it only in their last unit, or in
// length, or not at all, whether found in the measuring pass or again.
TEST(SearchBankRandom, TellsWhetherItsResultIsTheTextShown)
{
    RandomText random(2718);
    for (int round = 0; round < 200; ++round) {
        const std::u16string bank = random.Make(random.Between(0, 300));
        const std::u16string keyword = round % 2 == 0 ? std::u16string() : random.Make(random.Between(1, 2));
        const std::u16string result = ReferenceSearch(keyword, bank);
        std::u16string lastUnitChanged = result;
        if (!lastUnitChanged.empty())
            lastUnitChanged.back() = u'x';
        const struct {
            std::u16string shown;
            bool same;
        } cases[] = {{result, true}, {lastUnitChanged, result.empty()}, {result + u"x", false}, {u"", result.empty()}};
        for (const auto& c : cases) {
            for (const std::size_t kept : {std::size_t{0}, std::size_t{1} << 18}) {
                SCOPED_TRACE(testing::Message() << "round " << round << ", kept " << kept);
                BankSearch search(keyword, bank, kept);
                search.CompareWith(c.shown);
                while (!search.Continue(BankSearch::Clock::time_point::min())) {
                }
                ASSERT_EQ(search.ResultIsShown(), c.same);
            }
        }
    }
}

} // namespace
