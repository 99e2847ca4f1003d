// The program's one search: every line of the question bank that contains the
// keyword, each followed by a dashed rule. Plain text in, plain text out; the
// window puts the result into its results box. A search of a large bank can
// be done a slice at a time, so that the window goes on answering.
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "search_window/text/line_index.h"

// Follows every listed line (after its CR LF): 64 hyphen-minus characters.
inline constexpr std::u16string_view kRuleLine = u"----------------------------------------------------------------";

// The result text for `keyword` over `bank`, both UTF-16. A line of the bank
// is the stretch between neighbouring CR LF pairs (or the start or end of the
// bank); a lone CR or LF is an ordinary character of its line. Each line that
// contains the keyword, compared code unit by code unit, appears once, in bank
// order, as the line, CR LF, the rule line, CR LF. The empty keyword is in
// every non-empty line; an empty line contains nothing; a keyword holding
// CR LF is never found. Every line is searched whatever the size of the bank.
std::u16string SearchBankText(std::u16string_view keyword, std::u16string_view bank);

// The same search, remembering at most `keptLines` listed lines from its
// measuring pass and finding the rest again while it writes them.
std::u16string SearchBankText(std::u16string_view keyword, std::u16string_view bank, std::size_t keptLines);

// A search's result as the results box takes it: the text, and its lines,
// noted as the text was written, so that the box need not find them.
struct SearchResult {
    std::u16string text;
    LineIndex lines;
};

// SearchBankText done a slice at a time: each call of Continue goes on with
// the search until it is complete or its deadline has passed. Keyword and
// bank must stay unchanged, and alive, until the result is taken.
class BankSearch {
public:
    using Clock = std::chrono::steady_clock;

    BankSearch(std::u16string_view keyword, std::u16string_view bank);
    BankSearch(std::u16string_view keyword, std::u16string_view bank, std::size_t keptLines);
    ~BankSearch();

    // True when the result is complete. Each call does at least a little
    // (a stretch of about a million units of bank or result), so a deadline
    // already past still moves the search on.
    bool Continue(Clock::time_point deadline);
    // The complete result, moved out.
    SearchResult TakeResult();

    // Compares the result with `shown` (the text the results box shows,
    // unchanged and alive until the search is done) as it is written, so
    // that a result the box shows already is found out a slice at a time
    // rather than by comparing all of it at once when it is done.
    void CompareWith(std::u16string_view shown);
    // Once Continue returned true: whether the result is `shown`, unit for
    // unit.
    bool ResultIsShown() const;

private:
    class Work;
    std::unique_ptr<Work> work_;
};
