// A text box without a toolkit or a window system: the exact text with its
// undo history, the caret and the anchor of the selection, the moves by
// grapheme, word, row and page, and the edits a user makes. A front end's
// box hosts one: it turns its key, mouse and input method events into the
// control's commands, tells it its break rules (text_boundaries.h) and its
// rows (text_layout.h), and paints. Every command that changes the text
// returns the change, which the front end hands on to its layout before it
// asks the control anything else.
#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "search_window/text/caret_place.h"
#include "search_window/text/editable_text.h"
#include "search_window/text/text_boundaries.h"
#include "search_window/text/text_layout.h"

class TextControl {
public:
    // A read-only box (the results) takes no edit from the user and keeps
    // no history: the program's text is all it ever shows.
    enum class Mode { Editable, ReadOnly };

    enum class CaretMove {
        NextCharacter,
        PreviousCharacter,
        NextWord,
        PreviousWord,
        RowStart,  // Home
        RowEnd,    // End
        TextStart,
        TextEnd,
    };

    // `boundaries` must outlive the control.
    explicit TextControl(const TextBoundaries& boundaries, Mode mode = Mode::Editable);

    const std::u16string& Text() const { return text_.Text(); }
    bool IsReadOnly() const { return mode_ == Mode::ReadOnly; }
    // The rows that Home, End and the moves by row ask about. Must outlive
    // the control or be replaced. Without one the text is a single row (the
    // keyword box): Home and End go to its ends and MoveRows declines.
    void SetLayout(TextLayout* layout) { layout_ = layout; }

    // Positions are UTF-16 offsets into the text.
    CaretPlace Caret() const { return caret_; }
    std::size_t CaretPosition() const { return caret_.position; }
    std::size_t Anchor() const { return anchor_; }
    std::size_t SelectionStart() const { return std::min(anchor_, caret_.position); }
    std::size_t SelectionEnd() const { return std::max(anchor_, caret_.position); }
    bool HasSelection() const { return anchor_ != caret_.position; }
    std::u16string SelectedText() const;

    // Both ends are clamped to the text and moved off the middle of a CR LF
    // or a surrogate pair, here and wherever a position comes in.
    void SetSelection(std::size_t anchor, CaretPlace caret);
    void SelectAll();
    // Puts the caret at `place` (a click), keeping the anchor when `select`.
    void MoveTo(CaretPlace place, bool select);
    void Move(CaretMove move, bool select);
    // `rows` rows down (up, when negative) at the caret's x of the last
    // vertical move, so a short row in between does not pull the caret
    // left; past the first (last) row to the text's start (end). False
    // where the layout has no rows to go to, so the key is not the box's.
    bool MoveRows(long rows, bool select);
    // The caret place nearest to `x` in `row` (a click): right of the
    // middle of the last character of a row that wraps inside a word, the
    // row's end. Only with a layout.
    CaretPlace PlaceInRow(RowPlace row, double x) const;

    // The program's own text: replaces everything and shows it from its
    // start. One step that undo takes back in an editable box; a read-only
    // box forgets what it held. Nothing when the text is the same.
    std::optional<TextChange> SetText(std::u16string text);
    // The program's own text that forgets the history in any box: a prompt
    // that must not come back. The text it replaced is handed back, for the
    // front end to free where it holds no one up.
    std::u16string ResetText(std::u16string text);

    // The user's edits. Nothing when nothing changed, and always nothing in
    // a read-only box. The caret ends after the inserted text.
    // Typed text (keys, an input method's commit) in place of the selection;
    // keys typed one after another undo together.
    std::optional<TextChange> Type(std::u16string_view text);
    // What a deletion key removes: the selection, or else the units next to
    // the caret that the key takes; and how its undo step joins others.
    enum class Deletion { Backspace, Delete, WordBefore, WordAfter };
    struct DeletionSpan {
        std::size_t start = 0;
        std::size_t length = 0;
        EditRun run = EditRun::Alone;
    };
    DeletionSpan SpanOf(Deletion deletion) const;

    // A code point or a CR LF before the caret, or the selection; one after
    // another undo together.
    std::optional<TextChange> Backspace();
    // The grapheme after the caret, or the selection.
    std::optional<TextChange> Delete();
    // To the start of the word before (after) the caret, or the selection.
    std::optional<TextChange> DeleteWordBefore();
    std::optional<TextChange> DeleteWordAfter();
    std::optional<TextChange> DeleteSelection();
    // `text` in place of [start, start + length): a paste at the selection
    // it was asked for, an input method's replacement. A pasted bank that
    // replaces the whole text is taken over, not copied.
    std::optional<TextChange> Replace(std::size_t start, std::size_t length, std::u16string text,
                                      EditRun run = EditRun::Alone);
    std::optional<TextChange> Paste(std::u16string text);
    // A dropped file's text in place of the whole text, one undoable step.
    std::optional<TextChange> DropText(std::u16string text);

    bool CanUndo() const { return text_.CanUndo(); }
    bool CanRedo() const { return text_.CanRedo(); }
    std::optional<TextChange> Undo();
    std::optional<TextChange> Redo();
    // The next typed key starts an undo step of its own (the box lost the focus).
    void EndTypingRun() { text_.EndRun(); }

private:
    std::optional<TextChange> Edit(std::size_t start, std::size_t length, std::u16string_view inserted,
                                   EditRun run);
    std::optional<TextChange> ReplaceWhole(std::u16string text);
    std::optional<TextChange> Erase(Deletion deletion);
    std::optional<TextChange> AfterChange(const std::optional<TextChange>& change);
    std::size_t Clamped(std::size_t position) const;
    bool InsideLineBreak(std::size_t position) const;
    std::size_t NextCaretPosition(std::size_t position) const;
    std::size_t PreviousCaretPosition(std::size_t position) const;
    CaretPlace MoveTarget(CaretMove move, bool select) const;
    CaretPlace EndOfRow(RowPlace row) const;

    const TextBoundaries& boundaries_;
    Mode mode_;
    TextLayout* layout_ = nullptr;
    EditableText text_;
    CaretPlace caret_;
    std::size_t anchor_ = 0;
    // The caret's x at the last vertical move, which the next one keeps.
    std::optional<double> preferredX_;
};
