// The bank search: a table of hand-picked cases, a randomized comparison with
// a plain split-and-find reference, and banks beyond 32,768 lines.
#include <gtest/gtest.h>

#include "tests/search_window/qstring_printer.h"

#include <QString>
#include <QStringList>

#include <random>

#include "search_window/search_bank.h"
#include "search_window/utf16_find.h"

namespace {

const QString kRule(64, u'-');

// The expected result for the given matched lines, in order.
QString Listing(const QStringList& lines)
{
    QString result;
    for (const QString& line : lines)
        result += line + "\r\n" + kRule + "\r\n";
    return result;
}

// The straightforward reading of the rule: split at CR LF, look for the
// keyword in each non-empty line.
QString ReferenceSearch(const QString& keyword, const QString& bank)
{
    QStringList matched;
    for (const QString& line : bank.split(QStringLiteral("\r\n"), Qt::KeepEmptyParts, Qt::CaseSensitive)) {
        if (!line.isEmpty() && line.indexOf(keyword, 0, Qt::CaseSensitive) >= 0)
            matched.append(line);
    }
    return Listing(matched);
}

struct SearchCase {
    const char* name;
    QString keyword;
    QString bank;
    QStringList expectedLines;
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

const QString kSmile = QString::fromUtf16(u"\U0001F600");

INSTANTIATE_TEST_SUITE_P(
    Cases, SearchBankTable,
    testing::Values(
        SearchCase{"LinesInBankOrder", "ab", "xabx\r\nyy\r\nab", {"xabx", "ab"}},
        SearchCase{"EmptyKeywordListsEveryNonEmptyLine", "", "a\r\n\r\nb c\r\n\r\n", {"a", "b c"}},
        SearchCase{"CaseMatters", "AB", "ab\r\nAB\r\naB", {"AB"}},
        SearchCase{"WidthMatters", "ＡＢ", "AB\r\nＡＢ", {"ＡＢ"}},
        SearchCase{"EmptyLastLineNeverListed", "", "q\ta\r\n", {"q\ta"}},
        SearchCase{"LfOnlyBankIsOneLine", "b", "a\nb\nc", {"a\nb\nc"}},
        SearchCase{"LoneCrBelongsToItsLine", "\rb", "a\rb\r\nc", {"a\rb"}},
        SearchCase{"NoMatchGivesEmptyText", "zz", "ab\r\ncd", {}},
        SearchCase{"KeywordHoldingCrLfNeverFound", "a\r\nb", "a\r\nb", {}},
        SearchCase{"EmptyKeywordWithCrLfStillNeverFound", "\r\n", "\r\n\r\n", {}},
        SearchCase{"KeywordEndingInCrNotFoundAcrossBreak", "ab\r", "xab\r\nab\r\r\nab", {"ab\r"}},
        SearchCase{"KeywordStartingWithLfNotFoundAcrossBreak", "\nab", "x\r\nab\r\n\nab", {"\nab"}},
        SearchCase{"LineHoldingKeywordTwiceListedOnce", "a", "aaa\r\nbab", {"aaa", "bab"}},
        SearchCase{"KeywordLongerThanLine", "abcdef", "abc\r\nabcdef", {"abcdef"}},
        SearchCase{"KeywordAtEndOfBank", "题", "问\r\n答题", {"答题"}},
        SearchCase{"WholeLineAsKeyword", "q1\ta1", "q1\ta1\r\nq2\ta2", {"q1\ta1"}},
        SearchCase{"EmptyBank", "a", "", {}},
        SearchCase{"EmptyKeywordEmptyBank", "", "", {}},
        SearchCase{"OnlyLineBreaks", "", "\r\n\r\n\r\n", {}},
        SearchCase{"SurrogatePairs", kSmile, "a" + kSmile + "b\r\nc", {"a" + kSmile + "b"}},
        SearchCase{"HalfSurrogateComparedByCodeUnit", kSmile.left(1), "x" + kSmile + "\r\ny", {"x" + kSmile}}),
    [](const testing::TestParamInfo<SearchCase>& info) { return std::string(info.param.name); });

// Banks and keywords drawn from a small alphabet heavy in CR and LF, so that
// keywords often sit at line ends, begin with LF or end with CR next to a CR
// LF, and lines are often empty. Banks up to a few thousand units also run the
// vector search across many blocks.
class RandomText {
public:
    explicit RandomText(unsigned seed) : generator_(seed) {}

    QString Make(int length)
    {
        static const char16_t kAlphabet[] = {u'a', u'b', u'\r', u'\n', u'\r', u'\n', u'题', 0xD83D, 0xDE00, u'\t'};
        std::uniform_int_distribution<int> pick(0, std::size(kAlphabet) - 1);
        QString text;
        for (int i = 0; i < length; ++i)
            text.append(QChar(kAlphabet[pick(generator_)]));
        return text;
    }

    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(generator_); }

private:
    std::mt19937 generator_;
};

TEST(SearchBankRandom, AgreesWithSplitAndFindReference)
{
    RandomText random(20240611);
    for (int round = 0; round < 4000; ++round) {
        const QString bank = random.Make(round % 10 == 0 ? random.Between(0, 4000) : random.Between(0, 120));
        QString keyword;
        switch (round % 3) {
        case 0: // a piece of the bank, so that it is found at least as a run of units
            if (!bank.isEmpty()) {
                const int start = random.Between(0, bank.size() - 1);
                keyword = bank.mid(start, random.Between(0, 6));
            }
            break;
        case 1:
            keyword = random.Make(random.Between(0, 4));
            break;
        default: // letters framed by a line break unit on either side
            keyword = QString(random.Between(0, 1) ? "\n" : "") + random.Make(random.Between(1, 3)).remove(u'\r').remove(u'\n')
                      + QString(random.Between(0, 1) ? "\r" : "");
            break;
        }
        SCOPED_TRACE(testing::Message() << "round " << round);
        ASSERT_EQ(SearchBankText(keyword, bank), ReferenceSearch(keyword, bank));
    }
}

TEST(FindUtf16Random, AgreesWithQStringIndexOf)
{
    RandomText random(77);
    for (int round = 0; round < 3000; ++round) {
        const QString haystack = random.Make(random.Between(0, 300));
        const QString needle = random.Make(random.Between(1, 40));
        const int from = random.Between(0, haystack.size());
        SCOPED_TRACE(testing::Message() << "round " << round);
        ASSERT_EQ(FindUtf16(haystack, needle, from), haystack.indexOf(needle, from, Qt::CaseSensitive));
    }
}

// A line index kept in 16 bits would stop at, or wrap before, line 32,768.
TEST(SearchBankLarge, SearchesEveryLineOfABankBeyond32768Lines)
{
    constexpr int kLines = 100000;
    QStringList lines;
    for (int i = 0; i < kLines; ++i)
        lines.append(QStringLiteral("第%1题\t答案%1").arg(i));
    for (const int marked : {0, 32767, 32768, 65535, 65536, kLines - 1})
        lines[marked] += QStringLiteral("★");
    const QString bank = lines.join(QStringLiteral("\r\n"));

    EXPECT_EQ(SearchBankText(u"★", bank),
              Listing({lines[0], lines[32767], lines[32768], lines[65535], lines[65536], lines[kLines - 1]}));
    EXPECT_EQ(SearchBankText(u"", bank), Listing(lines));
}

} // namespace
