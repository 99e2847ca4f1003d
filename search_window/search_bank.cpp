#include "search_window/search_bank.h"

#include <cstring>
#include <vector>

#include "search_window/utf16_find.h"

namespace {

constexpr QStringView kLineBreak = u"\r\n";

// A matched line, as a range of the bank. Offsets are in UTF-16 code units.
struct LineSpan {
    qsizetype start;
    qsizetype length;
};

// Where the line that holds position `at` starts: just after the nearest CR LF
// that ends at or before `at`, but never before `floor`, which is known to be a
// line start. A position on the LF of a pair belongs to the line before it.
qsizetype LineStartBefore(QStringView bank, qsizetype at, qsizetype floor)
{
    for (qsizetype start = at; start >= floor + 2; --start) {
        if (bank[start - 1] == u'\n' && bank[start - 2] == u'\r')
            return start;
    }
    return floor;
}

// Where the line that starts at `lineStart` ends: the CR of the next CR LF, or
// the end of the bank.
qsizetype LineEndAfter(QStringView bank, qsizetype lineStart)
{
    const qsizetype lineBreak = FindUtf16(bank, kLineBreak, lineStart);
    return lineBreak < 0 ? bank.size() : lineBreak;
}

// Every non-empty line: what the empty keyword finds.
std::vector<LineSpan> NonEmptyLines(QStringView bank)
{
    std::vector<LineSpan> lines;
    for (qsizetype start = 0; start <= bank.size();) {
        const qsizetype end = LineEndAfter(bank, start);
        if (end > start)
            lines.push_back({start, end - start});
        start = end + kLineBreak.size();
    }
    return lines;
}

// Every line that holds the non-empty keyword. The keyword is searched in the
// whole bank rather than line by line; a hit counts only when it lies inside
// one line, so a keyword that ends in CR or begins with LF never matches across
// a line break. After a line is decided the search goes on at the next line, so
// each line is listed at most once and no line is skipped.
std::vector<LineSpan> LinesHolding(QStringView keyword, QStringView bank)
{
    std::vector<LineSpan> lines;
    for (qsizetype searchFrom = 0; searchFrom <= bank.size();) {
        const qsizetype hit = FindUtf16(bank, keyword, searchFrom);
        if (hit < 0)
            break;
        const qsizetype lineStart = LineStartBefore(bank, hit, searchFrom);
        const qsizetype lineEnd = LineEndAfter(bank, lineStart);
        // A later hit could not fit this line either: it would end later still.
        if (hit + keyword.size() <= lineEnd)
            lines.push_back({lineStart, lineEnd - lineStart});
        searchFrom = lineEnd + kLineBreak.size();
    }
    return lines;
}

// Lays the matched lines out with their rules in one allocation.
QString ResultText(QStringView bank, const std::vector<LineSpan>& lines)
{
    const qsizetype perLineExtra = 2 * kLineBreak.size() + kRuleLine.size();
    qsizetype total = 0;
    for (const LineSpan& line : lines)
        total += line.length + perLineExtra;

    QString result(total, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(result.data());
    const auto append = [&out](const char16_t* units, qsizetype count) {
        std::memcpy(out, units, static_cast<std::size_t>(count) * sizeof(char16_t));
        out += count;
    };
    for (const LineSpan& line : lines) {
        append(bank.utf16() + line.start, line.length);
        append(kLineBreak.utf16(), kLineBreak.size());
        append(kRuleLine.utf16(), kRuleLine.size());
        append(kLineBreak.utf16(), kLineBreak.size());
    }
    return result;
}

} // namespace

QString SearchBankText(QStringView keyword, QStringView bank)
{
    // No line contains CR LF, so such a keyword is found nowhere.
    if (FindUtf16(keyword, kLineBreak) >= 0)
        return QString();
    const std::vector<LineSpan> lines = keyword.isEmpty() ? NonEmptyLines(bank) : LinesHolding(keyword, bank);
    return ResultText(bank, lines);
}
