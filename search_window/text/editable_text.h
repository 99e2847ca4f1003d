// The text of an editable box and its undo history, without a toolkit. An
// edit replaces exactly the code units it names, in the text itself; undo
// and redo put back exactly the text there was. Nothing is rebuilt from a
// view, so a lone CR or LF anywhere in a bank stays what it is.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// An edit as the views of the text need to hear of it: the units
// [start, start + removed) of the old text became [start, start + inserted)
// of the new one. Offsets are in UTF-16 code units.
struct TextChange {
    std::size_t start = 0;
    std::size_t removed = 0;
    std::size_t inserted = 0;
};

// Which edits undo together: keys typed one after another, or deleted one
// after another, are one undo step, as in any text box.
enum class EditRun { Alone, Typing, Deleting };

class EditableText {
public:
    // Replaced text the history keeps beyond its newest step, in units
    // (16 MB); older steps are forgotten first. The newest step stays
    // whatever its size, so a replaced bank can always be had back.
    static constexpr std::size_t kHistoryUnits = 8 * 1024 * 1024;

    explicit EditableText(std::size_t historyUnits = kHistoryUnits) : historyUnits_(historyUnits) {}

    const std::u16string& Text() const { return text_; }

    // The program's own text: replaces everything and forgets the history.
    // The text it replaces is handed back, for the caller to free where it
    // costs no one a wait.
    std::u16string Set(std::u16string text);
    // The program's own text in place of the user's: one step that undo
    // takes back; the text is taken over, and the old one kept as it was.
    TextChange ReplaceAll(std::u16string text);

    // The user's edit: the units [start, start + length) become `inserted`,
    // which must not view this text. Both ends are clamped to the text.
    TextChange Replace(std::size_t start, std::size_t length, std::u16string_view inserted,
                       EditRun run = EditRun::Alone);
    // The same, taking `inserted` over: a pasted bank that replaces the whole
    // text is not copied again.
    TextChange ReplaceTakingOver(std::size_t start, std::size_t length, std::u16string inserted,
                                 EditRun run = EditRun::Alone);

    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    // The change made, or nothing when there is no step.
    std::optional<TextChange> Undo();
    std::optional<TextChange> Redo();
    // The next edit starts a step of its own (the caret went elsewhere).
    void EndRun() { runOpen_ = false; }

private:
    // What one undo step swaps: `length` units from `start` are in the text
    // now, `other` is what stood there before (or after, once undone).
    struct Step {
        std::size_t start;
        std::size_t length;
        std::u16string other;
        EditRun run;
    };

    void Record(std::size_t start, std::u16string removed, std::size_t inserted, EditRun run);
    bool JoinRun(std::size_t start, std::u16string& removed, std::size_t inserted, EditRun run);
    TextChange Swap(Step& step);
    void ForgetBeyondBudget();
    void ReplaceUnits(std::size_t start, std::size_t length, std::u16string_view inserted);

    std::u16string text_;
    std::vector<Step> undo_;
    std::vector<Step> redo_;
    // The units of text the undo steps hold.
    std::size_t undoUnits_ = 0;
    bool runOpen_ = false;
    std::size_t historyUnits_;
};
