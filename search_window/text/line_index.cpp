#include "search_window/text/line_index.h"

#include <algorithm>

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
    // Every pair with a unit in the old [start - 1, start + removed) is gone
    // or split; the pairs after it move by the change of length.
    const std::size_t scanFrom = start == 0 ? 0 : start - 1;
    const auto firstTouched = std::lower_bound(breaks_.begin(), breaks_.end(), scanFrom);
    const auto firstAfter = std::lower_bound(firstTouched, breaks_.end(), start + removed);
    const auto tail = breaks_.erase(firstTouched, firstAfter);
    for (auto it = tail; it != breaks_.end(); ++it) {
        *it = *it - removed + inserted;
    }
    length_ = text.size();
    // Pairs in the new text whose CR lies from just before the edit to its
    // last inserted unit, the one whose LF follows it included.
    InsertBreaksFound(text, scanFrom, start + inserted, static_cast<std::size_t>(tail - breaks_.begin()));
    // Only the lines the edit touched can have grown.
    BoundLines(LineOf(scanFrom), LineOf(start + inserted));
}

void LineIndex::BoundLines(std::size_t first, std::size_t last)
{
    for (std::size_t line = first; line <= last; ++line) {
        longestLineBound_ = std::max(longestLineBound_, LineLength(line));
    }
}

void LineIndex::InsertBreaksFound(std::u16string_view text, std::size_t from, std::size_t to, std::size_t at)
{
    const std::vector<std::size_t> found = BreaksIn(text, from, to);
    breaks_.insert(breaks_.begin() + static_cast<std::ptrdiff_t>(at), found.begin(), found.end());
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
