#include "search_window/search/search_bank.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "platform/shared/large_text.h"
#include "search_window/search/utf16_find.h"
#include "search_window/search/utf16_finder.h"

namespace {

constexpr std::u16string_view kLineBreak = u"\r\n";

// What the result adds to each listed line: CR LF, the rule line, CR LF.
constexpr std::size_t kListingExtra = 2 * kLineBreak.size() + kRuleLine.size();
// The same as one piece, written in one go.
constexpr std::array<char16_t, kListingExtra> kListingSuffix = [] {
    std::array<char16_t, kListingExtra> units{};
    auto at = std::copy(kLineBreak.begin(), kLineBreak.end(), units.begin());
    at = std::copy(kRuleLine.begin(), kRuleLine.end(), at);
    std::copy(kLineBreak.begin(), kLineBreak.end(), at);
    return units;
}();

// The bank is searched a stretch of about this many units at a time, each
// ending at a line break, so that a sliced search can stop between stretches.
constexpr std::size_t kStretchUnits = std::size_t{1} << 20;

// Lines kept from the measuring pass. Most searches list fewer, and read the
// bank once; a search that lists more reads the rest of the bank a second
// time rather than holding a range for every listed line, because on a large
// bank that list is itself tens of MB of fresh memory, slower to fill than
// the bank is to search again.
constexpr std::size_t kKeptLines = std::size_t{1} << 18;

// Listed lines written between two looks at the clock.
constexpr std::size_t kLinesBetweenClockLooks = 4096;

// A listed line, as a range of the bank. Offsets are in UTF-16 code units.
struct LineSpan {
    std::size_t start;
    std::size_t length;

    std::size_t NextLineStart() const { return start + length + kLineBreak.size(); }
};

// The lines of a bank that hold a keyword, one after the other in bank order,
// each at most once, a stretch of the bank at a time. The keyword holds no
// CR LF. A stretch ends at a line break, so its lines are the bank's lines.
class MatchingLines {
public:
    enum class Step { Line, StretchEnd, BankEnd };

    // `from` must be the start of a line.
    MatchingLines(std::u16string_view keyword, std::u16string_view bank, std::size_t from = 0)
        : keyword_(keyword), keywordFinder_(keyword), lineBreakFinder_(kLineBreak), bank_(bank), searchFrom_(from)
    {
        stretch_ = bank_.substr(0, StretchEnd(from));
    }

    Step Next(LineSpan& line)
    {
        if (keyword_.empty() ? NextNonEmptyLine(line) : NextLineHoldingKeyword(line))
            return Step::Line;
        if (stretch_.size() == bank_.size())
            return Step::BankEnd;
        // searchFrom_ is the start of the line after the stretch's last.
        stretch_ = bank_.substr(0, StretchEnd(searchFrom_));
        return Step::StretchEnd;
    }

private:
    // The line break after about kStretchUnits units from `from`, or the
    // end of the bank.
    std::size_t StretchEnd(std::size_t from)
    {
        if (bank_.size() - std::min(from, bank_.size()) <= kStretchUnits)
            return bank_.size();
        const std::ptrdiff_t lineBreak = lineBreakFinder_.Find(bank_, from + kStretchUnits);
        return lineBreak < 0 ? bank_.size() : static_cast<std::size_t>(lineBreak);
    }

    // The empty keyword is in every line but the empty ones.
    bool NextNonEmptyLine(LineSpan& line)
    {
        while (searchFrom_ <= stretch_.size()) {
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

    // The keyword is searched in the whole rest of the stretch rather than
    // line by line. A hit counts only when it lies inside one line, so a
    // keyword that ends in CR or begins with LF never matches across a line
    // break; a hit that overruns its line rules that line out, since a later
    // hit would end later still. Either way the search goes on at the next
    // line.
    bool NextLineHoldingKeyword(LineSpan& line)
    {
        while (searchFrom_ <= stretch_.size()) {
            const std::ptrdiff_t hit = keywordFinder_.Find(stretch_, searchFrom_);
            if (hit < 0) {
                searchFrom_ = stretch_.size() + kLineBreak.size();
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
            if (stretch_[start - 1] == u'\n' && stretch_[start - 2] == u'\r')
                return start;
        }
        return searchFrom_;
    }

    // The CR of the first CR LF from `lineStart` on, or the end of the
    // stretch.
    std::size_t LineEnd(std::size_t lineStart)
    {
        const std::ptrdiff_t lineBreak = lineBreakFinder_.Find(stretch_, lineStart);
        return lineBreak < 0 ? stretch_.size() : static_cast<std::size_t>(lineBreak);
    }

    std::u16string_view keyword_;
    Utf16Finder keywordFinder_;
    Utf16Finder lineBreakFinder_;
    std::u16string_view bank_;
    std::u16string_view stretch_;  // the bank up to the current stretch's end
    std::size_t searchFrom_;       // always the start of a line
};

} // namespace

// The search's passes, each able to stop between stretches: measure the
// result, then write it into a text of that size.
class BankSearch::Work {
public:
    Work(std::u16string_view keyword, std::u16string_view bank, std::size_t keptLines)
        : bank_(bank), keptLines_(keptLines), measuring_(keyword, bank), keyword_(keyword)
    {
        // No line contains CR LF, so such a keyword is found nowhere.
        done_ = FindUtf16(keyword, kLineBreak) >= 0;
        kept_.reserve(std::min(keptLines, kKeptLines));
    }

    bool Continue(Clock::time_point deadline)
    {
        do {
            if (done_)
                return true;
            Step();
        } while (Clock::now() < deadline);
        return done_;
    }

    void CompareWith(std::u16string_view shown) { shown_ = shown; }

    bool ResultIsShown() const { return shown_ && shown_->size() == result_.size() && sameAsShown_; }

    SearchResult TakeResult()
    {
        faultAhead_.reset();
        const std::size_t length = result_.size();
        return {std::move(result_), LineIndex(std::move(breaks_), length, longestLine_)};
    }

private:
    // A stretch of the bank, or a batch of lines, of the pass under way.
    void Step()
    {
        if (!measured_)
            Measure();
        else if (keptWritten_ < kept_.size())
            WriteKept();
        else
            WriteRest();
    }

    void Measure()
    {
        LineSpan line{};
        for (;;) {
            const MatchingLines::Step step = measuring_.Next(line);
            if (step == MatchingLines::Step::StretchEnd)
                return;
            if (step == MatchingLines::Step::BankEnd)
                break;
            resultLength_ += line.length + kListingExtra;
            ++listedLines_;
            longestLine_ = std::max(longestLine_, line.length);
            if (kept_.size() < keptLines_)
                kept_.push_back(line);
            else
                keptAll_ = false;
        }
        measured_ = true;
        // Appended to rather than sized: its pages are first touched as the
        // slices write them, not all at once.
        result_ = LargeTextToFill(resultLength_);
        faultAhead_.emplace(result_.data(), resultLength_ * sizeof(char16_t));
        // A result of another length is no text shown; nothing to compare.
        sameAsShown_ = shown_ && shown_->size() == resultLength_;
        // Two pairs for each listed line: after the line and after its rule.
        breaks_ = LargeVectorToFill<std::size_t>(2 * listedLines_);
        done_ = kept_.empty() && keptAll_;
    }

    void WriteKept()
    {
        const std::size_t until = std::min(kept_.size(), keptWritten_ + kLinesBetweenClockLooks);
        for (; keptWritten_ < until; ++keptWritten_)
            Append(kept_[keptWritten_]);
        if (keptWritten_ == kept_.size() && keptAll_)
            done_ = true;
    }

    void WriteRest()
    {
        if (!rest_) {
            const std::size_t restFrom = kept_.empty() ? 0 : kept_.back().NextLineStart();
            rest_.emplace(keyword_, bank_, restFrom);
        }
        LineSpan line{};
        for (;;) {
            const MatchingLines::Step step = rest_->Next(line);
            if (step == MatchingLines::Step::StretchEnd)
                return;
            if (step == MatchingLines::Step::BankEnd)
                break;
            Append(line);
        }
        done_ = true;
    }

    void Append(const LineSpan& line)
    {
        result_.append(bank_.substr(line.start, line.length));
        const std::size_t lineEnd = result_.size();
        breaks_.push_back(lineEnd);
        breaks_.push_back(lineEnd + kLineBreak.size() + kRuleLine.size());
        result_.append(kListingSuffix.data(), kListingSuffix.size());
        if (sameAsShown_) {
            const std::size_t from = lineEnd - line.length;
            sameAsShown_ = std::u16string_view(result_).substr(from) == shown_->substr(from, result_.size() - from);
        }
    }

    std::u16string_view bank_;
    std::size_t keptLines_;
    MatchingLines measuring_;
    std::u16string_view keyword_;
    bool done_ = false;
    bool measured_ = false;
    std::size_t resultLength_ = 0;
    std::size_t listedLines_ = 0;
    // The rule is a line of the result too.
    std::size_t longestLine_ = kRuleLine.size();
    std::vector<LineSpan> kept_;
    bool keptAll_ = true;
    std::size_t keptWritten_ = 0;
    std::optional<MatchingLines> rest_;
    std::u16string result_;
    // Where the result's CR LF pairs start, as LineIndex keeps them.
    std::vector<std::size_t> breaks_;
    // While the result is written; goes before it.
    std::optional<PagesFaultedAhead> faultAhead_;
    // The results box's text, and whether the result agrees with it so far.
    std::optional<std::u16string_view> shown_;
    bool sameAsShown_ = true;
};

BankSearch::BankSearch(std::u16string_view keyword, std::u16string_view bank)
    : BankSearch(keyword, bank, kKeptLines)
{
}

BankSearch::BankSearch(std::u16string_view keyword, std::u16string_view bank, std::size_t keptLines)
    : work_(std::make_unique<Work>(keyword, bank, keptLines))
{
}

BankSearch::~BankSearch() = default;

bool BankSearch::Continue(Clock::time_point deadline)
{
    return work_->Continue(deadline);
}

void BankSearch::CompareWith(std::u16string_view shown)
{
    work_->CompareWith(shown);
}

bool BankSearch::ResultIsShown() const
{
    return work_->ResultIsShown();
}

SearchResult BankSearch::TakeResult()
{
    return work_->TakeResult();
}

std::u16string SearchBankText(std::u16string_view keyword, std::u16string_view bank, std::size_t keptLines)
{
    BankSearch search(keyword, bank, keptLines);
    while (!search.Continue(BankSearch::Clock::time_point::max())) {
    }
    return search.TakeResult().text;
}

std::u16string SearchBankText(std::u16string_view keyword, std::u16string_view bank)
{
    return SearchBankText(keyword, bank, kKeptLines);
}
