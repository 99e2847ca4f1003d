#include "search_window/text/editable_text.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/shared/large_text.h"

std::u16string EditableText::Set(std::u16string text)
{
    std::u16string replaced = std::exchange(text_, std::move(text));
    undo_.clear();
    redo_.clear();
    undoUnits_ = 0;
    runOpen_ = false;
    return replaced;
}

TextChange EditableText::ReplaceAll(std::u16string text)
{
    return ReplaceTakingOver(0, text_.size(), std::move(text));
}

TextChange EditableText::Replace(std::size_t start, std::size_t length, std::u16string_view inserted, EditRun run)
{
    start = std::min(start, text_.size());
    length = std::min(length, text_.size() - start);
    if (start == 0 && length == text_.size()) {
        // The whole text goes into the history as it is, not as a copy.
        return ReplaceTakingOver(0, length, std::u16string(inserted), run);
    }
    std::u16string removed = text_.substr(start, length);
    ReplaceUnits(start, length, inserted);
    Record(start, std::move(removed), inserted.size(), run);
    return {start, length, inserted.size()};
}

TextChange EditableText::ReplaceTakingOver(std::size_t start, std::size_t length, std::u16string inserted,
                                           EditRun run)
{
    if (start != 0 || length < text_.size()) {
        return Replace(start, length, std::u16string_view(inserted), run);
    }
    const TextChange change{0, text_.size(), inserted.size()};
    std::u16string removed = std::exchange(text_, std::move(inserted));
    Record(0, std::move(removed), change.inserted, run);
    return change;
}

void EditableText::Record(std::size_t start, std::u16string removed, std::size_t inserted, EditRun run)
{
    redo_.clear();
    // A step joined by typing removes nothing; one joined by deleting keeps what it removes.
    undoUnits_ += removed.size();
    if (!JoinRun(start, removed, inserted, run)) {
        undo_.push_back(Step{start, inserted, std::move(removed), run});
    }
    ForgetBeyondBudget();
    runOpen_ = run != EditRun::Alone;
}

// Oldest first, until what the history holds beside its newest step fits.
void EditableText::ForgetBeyondBudget()
{
    std::size_t forgotten = 0;
    while (forgotten + 1 < undo_.size() && undoUnits_ - undo_.back().other.size() > historyUnits_) {
        undoUnits_ -= undo_[forgotten].other.size();
        ++forgotten;
    }
    undo_.erase(undo_.begin(), undo_.begin() + static_cast<std::ptrdiff_t>(forgotten));
}

// Typing goes on right after the step's text; deleting takes the units just
// before the step (Backspace) or just after it (Delete).
bool EditableText::JoinRun(std::size_t start, std::u16string& removed, std::size_t inserted, EditRun run)
{
    if (!runOpen_ || run == EditRun::Alone || undo_.empty() || undo_.back().run != run) {
        return false;
    }
    Step& step = undo_.back();
    if (run == EditRun::Typing && removed.empty() && start == step.start + step.length) {
        step.length += inserted;
        return true;
    }
    if (run == EditRun::Deleting && inserted == 0 && step.length == 0) {
        if (start + removed.size() == step.start) {
            step.other.insert(0, removed);
            step.start = start;
            return true;
        }
        if (start == step.start) {
            step.other += removed;
            return true;
        }
    }
    return false;
}

std::optional<TextChange> EditableText::Undo()
{
    if (undo_.empty()) {
        return std::nullopt;
    }
    Step step = std::move(undo_.back());
    undo_.pop_back();
    undoUnits_ -= step.other.size();
    const TextChange change = Swap(step);
    redo_.push_back(std::move(step));
    runOpen_ = false;
    return change;
}

std::optional<TextChange> EditableText::Redo()
{
    if (redo_.empty()) {
        return std::nullopt;
    }
    Step step = std::move(redo_.back());
    redo_.pop_back();
    const TextChange change = Swap(step);
    undoUnits_ += step.other.size();
    undo_.push_back(std::move(step));
    runOpen_ = false;
    return change;
}

TextChange EditableText::Swap(Step& step)
{
    const TextChange change{step.start, step.length, step.other.size()};
    if (step.start == 0 && step.length == text_.size()) {
        std::swap(text_, step.other);
    } else {
        std::u16string current = text_.substr(step.start, step.length);
        ReplaceUnits(step.start, step.length, step.other);
        step.other = std::move(current);
    }
    step.length = change.inserted;
    return change;
}

// A text that outgrows its memory moves to memory of the large-text kind
// rather than the string's own growth, whose fresh pages would cost a bank
// of a hundred MB a third of a second on one key.
void EditableText::ReplaceUnits(std::size_t start, std::size_t length, std::u16string_view inserted)
{
    const std::size_t newLength = text_.size() - length + inserted.size();
    if (newLength <= text_.capacity()) {
        text_.replace(start, length, inserted);
        return;
    }
    std::u16string grown = LargeText(newLength + newLength / 8);
    grown.resize(newLength);
    char16_t* out = grown.data();
    const auto copy = [&out](const char16_t* from, std::size_t count) {
        std::memcpy(out, from, count * sizeof(char16_t));
        out += count;
    };
    copy(text_.data(), start);
    copy(inserted.data(), inserted.size());
    copy(text_.data() + start + length, text_.size() - start - length);
    text_ = std::move(grown);
}
