#include "search_window/search_bank.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/large_text.h"
#include "search_window/utf16_find.h"
#include "search_window/utf16_finder.h"

namespace {

constexpr std::u16string_view kLineBreak = u"\r\n";

// What the result adds to each listed line: CR LF, the rule line, CR LF.
constexpr std::size_t kListingExtra = 2 * kLineBreak.size() + kRuleLine.size();

// A listed line, as a range of the bank. Offsets are in UTF-16 code units.
struct LineSpan {
    std::size_t start;
    std::size_t length;

    std::size_t NextLineStart() const { return start + length + kLineBreak.size(); }
};

// The lines of a bank that hold a keyword, one after the other in bank order,
// each at most once. The keyword holds no CR LF.
class MatchingLines {
public:
    // `from` must be the start of a line.
    MatchingLines(std::u16string_view keyword, std::u16string_view bank, std::size_t from = 0)
        : keyword_(keyword), keywordFinder_(keyword), lineBreakFinder_(kLineBreak), bank_(bank), searchFrom_(from)
    {
    }

    bool Next(LineSpan& line)
    {
        return keyword_.empty() ? NextNonEmptyLine(line) : NextLineHoldingKeyword(line);
    }

private:
    // The empty keyword is in every line but the empty ones.
    bool NextNonEmptyLine(LineSpan& line)
    {
        while (searchFrom_ <= bank_.size()) {
            const std::size_t start = searchFrom_;
            const std::size_t end = LineEnd(start);
            searchFrom_ = end + kLineBreak.size();
            if (end > start) {
                line = {start, end - start};
                return true;
            }
        }
        return false;
    }

    // The keyword is searched in the whole rest of the bank rather than line
    // by line. A hit counts only when it lies inside one line, so a keyword
    // that ends in CR or begins with LF never matches across a line break;
    // a hit that overruns its line rules that line out, since a later hit
    // would end later still. Either way the search goes on at the next line.
    bool NextLineHoldingKeyword(LineSpan& line)
    {
        while (searchFrom_ <= bank_.size()) {
            const std::ptrdiff_t hit = keywordFinder_.Find(bank_, searchFrom_);
            if (hit < 0) {
                searchFrom_ = bank_.size() + kLineBreak.size();
                return false;
            }
            const std::size_t hitAt = static_cast<std::size_t>(hit);
            const std::size_t start = LineStartBefore(hitAt);
            const std::size_t end = LineEnd(start);
            searchFrom_ = end + kLineBreak.size();
            if (hitAt + keyword_.size() <= end) {
                line = {start, end - start};
                return true;
            }
        }
        return false;
    }

    // Where the line that holds position `at` starts: just after the nearest
    // CR LF that ends at or before `at`, and never before searchFrom_, which
    // is a line start. A position on the LF of a pair belongs to the line
    // before it.
    std::size_t LineStartBefore(std::size_t at) const
    {
        for (std::size_t start = at; start >= searchFrom_ + 2; --start) {
            if (bank_[start - 1] == u'\n' && bank_[start - 2] == u'\r')
                return start;
        }
        return searchFrom_;
    }

    // The CR of the first CR LF from `lineStart` on, or the end of the bank.
    std::size_t LineEnd(std::size_t lineStart)
    {
        const std::ptrdiff_t lineBreak = lineBreakFinder_.Find(bank_, lineStart);
        return lineBreak < 0 ? bank_.size() : static_cast<std::size_t>(lineBreak);
    }

    std::u16string_view keyword_;
    Utf16Finder keywordFinder_;
    Utf16Finder lineBreakFinder_;
    std::u16string_view bank_;
    std::size_t searchFrom_; // always the start of a line
};

// Writes listed lines into a result text sized for them beforehand.
class ListingWriter {
public:
    ListingWriter(std::u16string& result, std::u16string_view bank) : out_(result.data()), bank_(bank) {}

    void Append(const LineSpan& line)
    {
        Copy(bank_.substr(line.start, line.length));
        Copy(kLineBreak);
        Copy(kRuleLine);
        Copy(kLineBreak);
    }

private:
    void Copy(std::u16string_view units)
    {
        std::memcpy(out_, units.data(), units.size() * sizeof(char16_t));
        out_ += units.size();
    }

    char16_t* out_;
    std::u16string_view bank_;
};

// Lines kept from the measuring pass. Most searches list fewer, and read the
// bank once; a search that lists more reads the rest of the bank a second
// time rather than holding a range for every listed line, because on a large
// bank that list is itself tens of MB of fresh memory, slower to fill than
// the bank is to search again.
constexpr std::size_t kKeptLines = std::size_t{1} << 18;

} // namespace

std::u16string SearchBankText(std::u16string_view keyword, std::u16string_view bank, std::size_t keptLines)
{
    // No line contains CR LF, so such a keyword is found nowhere.
    if (FindUtf16(keyword, kLineBreak) >= 0)
        return {};

    // Measure first, so that the result is allocated once at its final size.
    std::vector<LineSpan> kept;
    kept.reserve(std::min(keptLines, kKeptLines));
    bool keptAll = true;
    std::size_t resultLength = 0;
    LineSpan line{};
    for (MatchingLines lines(keyword, bank); lines.Next(line);) {
        resultLength += line.length + kListingExtra;
        if (kept.size() < keptLines)
            kept.push_back(line);
        else
            keptAll = false;
    }

    std::u16string result = LargeText(resultLength);
    ListingWriter writer(result, bank);
    for (const LineSpan& keptLine : kept)
        writer.Append(keptLine);
    if (!keptAll) {
        const std::size_t restFrom = kept.empty() ? 0 : kept.back().NextLineStart();
        for (MatchingLines rest(keyword, bank, restFrom); rest.Next(line);)
            writer.Append(line);
    }
    return result;
}

std::u16string SearchBankText(std::u16string_view keyword, std::u16string_view bank)
{
    return SearchBankText(keyword, bank, kKeptLines);
}
