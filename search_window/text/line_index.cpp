#include "search_window/text/line_index.h"

#include <algorithm>
#include <utility>

#include "search_window/search/utf16_find.h"

namespace {

constexpr std::u16string_view kLineBreak = u"\r\n";
constexpr std::size_t kReservedLineUnits = 16;

// Pairs whose CR lies in [from, to) of `text`, in order.
std::vector<std::size_t> BreaksIn(std::u16string_view text, std::size_t from, std::size_t to)
{
    std::vector<std::size_t> found;
    FindUtf16Pairs(text.substr(0, std::min(text.size(), to + 1)), kLineBreak, from, found);
    return found;
}

} // namespace

void LineIndex::Rebuild(std::u16string_view text)
{
    breaks_.clear();
    length_ = text.size();
    // Room for lines of 16 units on average, so that the index of a large
    // text is not copied as it grows; memory never written costs nothing.
    breaks_.reserve(text.size() / kReservedLineUnits + 1);
    FindUtf16Pairs(text, kLineBreak, 0, breaks_);
    longestLineBound_ = 0;
    BoundLines(0, LineCount() - 1);
}

void LineIndex::Update(std::u16string_view text, std::size_t start, std::size_t removed, std::size_t inserted)
{
    // A whole new text (a bank pasted over all): found straight into room
    // of its own, rather than gathered apart and then copied in.
    if (start == 0 && removed == length_) {
        Rebuild(text);
        return;
    }
    const std::size_t scanFrom = start == 0 ? 0 : start - 1;
    Splice(start, removed, inserted, text.size(), BreaksIn(text, scanFrom, start + inserted));
    // Only the lines the edit touched can have grown.
    BoundLines(LineOf(scanFrom), LineOf(start + inserted));
}

void LineIndex::Update(std::u16string_view text, std::size_t start, std::size_t removed, LineIndex insertedLines)
{
    const std::size_t inserted = insertedLines.TextLength();
    if (start == 0 && removed == length_ && inserted == text.size()) {
        *this = std::move(insertedLines);
        return;
    }
    // A pair whose CR is the unit before the edit, those inside the inserted
    // units, and one whose CR is the last inserted unit.
    std::vector<std::size_t> found = start == 0 ? std::vector<std::size_t>() : BreaksIn(text, start - 1, start);
    found.reserve(found.size() + insertedLines.breaks_.size() + 1);
    for (const std::size_t at : insertedLines.breaks_) {
        found.push_back(start + at);
    }
    if (inserted > 0) {
        for (const std::size_t at : BreaksIn(text, start + inserted - 1, start + inserted)) {
            found.push_back(at);
        }
    }
    Splice(start, removed, inserted, text.size(), found);
    // The lines inside the inserted units are bounded already; the two that
    // the edit's ends joined are measured.
    longestLineBound_ = std::max(longestLineBound_, insertedLines.longestLineBound_);
    const std::size_t firstLine = LineOf(start == 0 ? 0 : start - 1);
    const std::size_t lastLine = LineOf(start + inserted);
    BoundLines(firstLine, firstLine);
    BoundLines(lastLine, lastLine);
}

void LineIndex::Splice(std::size_t start, std::size_t removed, std::size_t inserted, std::size_t newLength,
                       const std::vector<std::size_t>& found)
{
    // Every pair with a unit in the old [start - 1, start + removed) is gone
    // or split; the pairs after it move by the change of length.
    const std::size_t scanFrom = start == 0 ? 0 : start - 1;
    const auto firstTouched = std::lower_bound(breaks_.begin(), breaks_.end(), scanFrom);
    const auto firstAfter = std::lower_bound(firstTouched, breaks_.end(), start + removed);
    const auto tail = breaks_.erase(firstTouched, firstAfter);
    for (auto it = tail; it != breaks_.end(); ++it) {
        *it = *it - removed + inserted;
    }
    length_ = newLength;
    breaks_.insert(tail, found.begin(), found.end());
}

void LineIndex::BoundLines(std::size_t first, std::size_t last)
{
    for (std::size_t line = first; line <= last; ++line) {
        longestLineBound_ = std::max(longestLineBound_, LineLength(line));
    }
}

std::size_t LineIndex::LineOf(std::size_t position) const
{
    // Lines before it: the pairs that end at or before the position.
    if (position < kLineBreak.size()) {
        return 0;
    }
    return static_cast<std::size_t>(
        std::upper_bound(breaks_.begin(), breaks_.end(), position - kLineBreak.size()) - breaks_.begin());
}

bool LineIndex::InsideBreak(std::size_t position) const
{
    return position > 0 && std::binary_search(breaks_.begin(), breaks_.end(), position - 1);
}
