/*
 * Implements the text control. Every position that comes in is clamped to the text and pushed one
 * unit forward where InsideLineBreak or SplitsSurrogatePair holds. Moves ask the TextBoundaries
 * for graphemes and words, and the TextLayout, when one is set, for rows. Edits go through Edit or
 * Replace, which refuse a read-only box and an empty change and hand the range to EditableText;
 * AfterChange then collapses the selection after the inserted units. Replacing the whole text puts
 * caret and anchor at 0, and every move but MoveRows forgets the remembered x.
 */
#include "search_window/text/text_control.h"

#include <utility>

#include "platform/shared/surrogates.h"
#include "search_window/text/backspace_length.h"

namespace {

// The white space a row may wrap after; it stays at the end of its row.
bool IsWrapSpace(char16_t unit)
{
    // Compares exact code units only; 0x2007 is cut out of the 0x2000 to 0x200A range, so EndOfRow
    // treats it like any letter and lets the caret stand after it.
    return unit == u' ' || unit == u'\t' || unit == 0x3000 || unit == 0x1680 || (unit >= 0x2000 && unit <= 0x200A &&
           unit != 0x2007) || unit == 0x205F;
}

} // namespace

TextControl::TextControl(const TextBoundaries& boundaries, Mode mode) : boundaries_(boundaries), mode_(mode) {}

std::u16string TextControl::SelectedText() const
{
    // Start and length come from the ordered ends, so an empty selection gives an empty string
    // whichever side the caret is on.
    return Text().substr(SelectionStart(), SelectionEnd() - SelectionStart());
}

// ---- Caret places ----

bool TextControl::InsideLineBreak(std::size_t position) const
{
    const std::u16string& text = Text();
    // True only strictly between a CR and the LF right after it: in "a\r\nb" position 2 is inside,
    // 1 and 3 are not. Positions 0 and text.size() are never inside, which also keeps both indexes
    // in range.
    return position > 0 && position < text.size() && text[position - 1] == u'\r' && text[position] == u'\n';
}

std::size_t TextControl::Clamped(std::size_t position) const
{
    position = std::min(position, Text().size());
    // Pushes forward, never back: in "a\r\nb" a request for 2 gives 3. A position inside CR LF is
    // below text.size(), so the added unit never passes the end.
    return InsideLineBreak(position) || SplitsSurrogatePair(Text(), position) ? position + 1 : position;
}

// Whatever the front end's rules, the caret moves at least one unit and
// never stands inside a CR LF or a surrogate pair (some finders stop there).
std::size_t TextControl::NextCaretPosition(std::size_t position) const
{
    const std::u16string& text = Text();
    if (position >= text.size()) {
        return text.size();
    }
    // The finder's answer is forced into [position + 1, text.size()], so one that answers position
    // itself still moves the caret one unit, and one that answers past the end stops at the end.
    std::size_t next = std::clamp(boundaries_.NextGrapheme(text, position), position + 1, text.size());
    // A stop between CR and LF gets one more unit: from 0 in "\r\nx" an answer of 1 becomes 2.
    if (InsideLineBreak(next) || SplitsSurrogatePair(text, next)) {
        ++next;
    }
    return next;
}

std::size_t TextControl::PreviousCaretPosition(std::size_t position) const
{
    const std::u16string& text = Text();
    position = std::min(position, text.size());
    if (position == 0) {
        return 0;
    }
    // At least one unit back; a stop between CR and LF goes on to before the CR: from 2 in "\r\nx"
    // an answer of 1 becomes 0.
    std::size_t previous = std::min(boundaries_.PreviousGrapheme(text, position), position - 1);
    if (InsideLineBreak(previous) || SplitsSurrogatePair(text, previous)) {
        --previous;
    }
    return previous;
}

void TextControl::SetSelection(std::size_t anchor, CaretPlace caret)
{
    anchor_ = Clamped(anchor);
    // The caret is clamped inside MoveTo, and select true keeps the anchor just set.
    MoveTo(caret, true);
}

void TextControl::SelectAll()
{
    SetSelection(0, Text().size());
}

void TextControl::MoveTo(CaretPlace place, bool select)
{
    caret_.position = Clamped(place.position);
    // The row-end flag survives only when clamping left the position as asked, since a pushed
    // position is no longer the row end that was meant.
    caret_.atRowEnd = place.atRowEnd && caret_.position == place.position;
    if (!select) {
        anchor_ = caret_.position;
    }
    // Forgotten on every place move; MoveRows sets it again after its own call here.
    preferredX_.reset();
    // Ends the typing run, so keys typed after a caret move undo apart from those before it.
    text_.EndRun();
}

void TextControl::Move(CaretMove move, bool select)
{
    MoveTo(MoveTarget(move, select), select);
}

CaretPlace TextControl::MoveTarget(CaretMove move, bool select) const
{
    const std::size_t caret = caret_.position;
    switch (move) {
    case CaretMove::NextCharacter:
        // With a selection and no Shift, Right collapses to the selection's end and Left to its
        // start, without moving a further character.
        return HasSelection() && !select ? SelectionEnd() : NextCaretPosition(caret);
    case CaretMove::PreviousCharacter:
        return HasSelection() && !select ? SelectionStart() : PreviousCaretPosition(caret);
    case CaretMove::NextWord:
        // max keeps a finder's answer from going backwards, and Clamped moves it off a CR LF.
        return Clamped(std::max(boundaries_.NextWordStart(Text(), caret), caret));
    case CaretMove::PreviousWord: {
        const std::size_t start = std::min(boundaries_.PreviousWordStart(Text(), caret), caret);
        // min keeps the answer from going forwards; a start between CR and LF steps back before
        // the CR, as a backward move must.
        return InsideLineBreak(start) ? start - 1 : start;
    }
    case CaretMove::RowStart:
        // Without a layout Home goes to 0 and End to the text's end.
        return layout_ != nullptr ? layout_->Span(layout_->RowOf(caret_)).start : 0;
    case CaretMove::RowEnd:
        return layout_ != nullptr ? EndOfRow(layout_->RowOf(caret_)) : CaretPlace(Text().size());
    case CaretMove::TextStart:
        return 0;
    case CaretMove::TextEnd:
        return Text().size();
    }
    // Reached only for a value outside the enumeration; the caret stays where it is.
    return caret_;
}

// Before a space the row wraps at, so the caret stays on the row; at the
// end of a row that wraps inside a word, which is also where the next row
// starts, drawn on this row.
CaretPlace TextControl::EndOfRow(RowPlace row) const
{
    // With "hello world" wrapped after the space, the first row spans [0, 6) and End gives 5,
    // before the space; a row wrapped mid-word gives its span.end flagged atRowEnd.
    const RowSpan span = layout_->Span(row);
    if (span.endsLine) {
        return span.end;
    }
    // The length check keeps an empty row from reading the unit before its start.
    if (span.end > span.start && IsWrapSpace(Text()[span.end - 1])) {
        return span.end - 1;
    }
    return {span.end, true};
}

CaretPlace TextControl::PlaceInRow(RowPlace row, double x) const
{
    const RowSpan span = layout_->Span(row);
    const CaretPlace end = EndOfRow(row);
    // The layout's answer is kept between the row's start and the end place, so a click past a
    // wrapped space lands before that space.
    const std::size_t position = std::clamp(layout_->PositionAt(row, x), span.start, end.position);
    if (!end.atRowEnd || position == end.position) {
        // A click that lands on the end itself returns the end place with its flag, not a bare
        // position.
        return position == end.position ? end : CaretPlace(position);
    }
    // Right of the middle of the row's last character.
    const std::size_t last = std::max(span.start, PreviousCaretPosition(end.position));
    // If the last character runs from x 100 to 110, the middle is 105: a click at 106 gives the
    // row end, one at 104 the position found.
    const double middle = (layout_->XOf(last) + layout_->XOf(end)) / 2;
    return x >= middle ? end : CaretPlace(position);
}

bool TextControl::MoveRows(long rows, bool select)
{
    if (layout_ == nullptr) {
        return false;
    }
    const RowPlace from = layout_->RowOf(caret_);
    const std::optional<RowPlace> to = layout_->RowsAway(from, rows);
    if (!to) {
        return false;
    }
    // The first vertical move takes the caret's own x; later ones reuse the stored x, so Down
    // through a short row to a long one comes back to the first column.
    const double x = preferredX_.value_or(layout_->XOf(caret_));
    // RowsAway stops at the first or last row; getting the same row back for a nonzero count means
    // no row is left, so the caret goes to the text's start or end.
    if (*to == from && rows != 0) {
        MoveTo(rows < 0 ? 0 : Text().size(), select);
    } else {
        MoveTo(PlaceInRow(*to, x), select);
    }
    // Stored after MoveTo, which has just cleared it.
    preferredX_ = x;
    return true;
}

// ---- Edits ----

std::optional<TextChange> TextControl::AfterChange(const std::optional<TextChange>& change)
{
    if (change) {
        // Replacing 2 units at 5 with 3 puts the caret at 8, clamped like any incoming position;
        // the anchor follows, so no edit, undo or redo leaves a selection.
        caret_ = Clamped(change->start + change->inserted);
        anchor_ = caret_.position;
        preferredX_.reset();
    }
    return change;
}

std::optional<TextChange> TextControl::Edit(std::size_t start, std::size_t length, std::u16string_view inserted,
                                            EditRun run)
{
    // Delete at the end, Backspace at the start: nothing to change.
    if (mode_ == Mode::ReadOnly || (length == 0 && inserted.empty())) {
        return std::nullopt;
    }
    return AfterChange(text_.Replace(start, length, inserted, run));
}

std::optional<TextChange> TextControl::Replace(std::size_t start, std::size_t length, std::u16string text,
                                               EditRun run)
{
    if (mode_ == Mode::ReadOnly || (length == 0 && text.empty())) {
        return std::nullopt;
    }
    return AfterChange(text_.ReplaceTakingOver(start, length, std::move(text), run));
}

std::optional<TextChange> TextControl::Type(std::u16string_view text)
{
    return Edit(SelectionStart(), SelectionEnd() - SelectionStart(), text, EditRun::Typing);
}

std::optional<TextChange> TextControl::DeleteSelection()
{
    return Edit(SelectionStart(), SelectionEnd() - SelectionStart(), {}, EditRun::Deleting);
}

TextControl::DeletionSpan TextControl::SpanOf(Deletion deletion) const
{
    // A selection wins over every key and is removed as a plain deletion, whatever the key.
    if (HasSelection()) {
        return {SelectionStart(), SelectionEnd() - SelectionStart(), EditRun::Deleting};
    }
    const std::size_t caret = caret_.position;
    switch (deletion) {
    case Deletion::Backspace: {
        const std::size_t length = BackspaceLength(Text(), caret);
        // BackspaceLength decides how many units before the caret go; the span ends at the caret.
        return {caret - length, length, EditRun::Deleting};
    }
    case Deletion::Delete:
        // At the text's end NextCaretPosition returns the caret itself, so the length is 0 and
        // Edit returns nothing.
        return {caret, NextCaretPosition(caret) - caret, EditRun::Deleting};
    case Deletion::WordBefore: {
        // Word deletions reuse the word moves with their CR LF steps, and each is an undo step of
        // its own.
        const std::size_t start = MoveTarget(CaretMove::PreviousWord, false).position;
        return {start, caret - start, EditRun::Alone};
    }
    case Deletion::WordAfter:
        return {caret, MoveTarget(CaretMove::NextWord, false).position - caret, EditRun::Alone};
    }
    // Reached only for a value outside the enumeration: an empty span, which Edit ignores.
    return {caret, 0, EditRun::Alone};
}

std::optional<TextChange> TextControl::Erase(Deletion deletion)
{
    const DeletionSpan span = SpanOf(deletion);
    return Edit(span.start, span.length, {}, span.run);
}

std::optional<TextChange> TextControl::Backspace()
{
    return Erase(Deletion::Backspace);
}

std::optional<TextChange> TextControl::Delete()
{
    return Erase(Deletion::Delete);
}

std::optional<TextChange> TextControl::DeleteWordBefore()
{
    return Erase(Deletion::WordBefore);
}

std::optional<TextChange> TextControl::DeleteWordAfter()
{
    return Erase(Deletion::WordAfter);
}

std::optional<TextChange> TextControl::Paste(std::u16string text)
{
    return Replace(SelectionStart(), SelectionEnd() - SelectionStart(), std::move(text));
}

std::optional<TextChange> TextControl::ReplaceWhole(std::u16string text)
{
    // The same text is no change: caret, anchor and history stay as they are.
    if (text == Text()) {
        return std::nullopt;
    }
    std::optional<TextChange> change;
    if (mode_ == Mode::ReadOnly) {
        // A read-only box builds the change itself, all old units removed and all new ones
        // inserted at 0, and keeps no history.
        change = TextChange{0, Text().size(), text.size()};
        text_.Set(std::move(text));
    } else {
        change = text_.ReplaceAll(std::move(text));
    }
    // Both modes show the new text from its start with nothing selected.
    caret_ = CaretPlace();
    anchor_ = 0;
    preferredX_.reset();
    return change;
}

std::optional<TextChange> TextControl::SetText(std::u16string text)
{
    return ReplaceWhole(std::move(text));
}

std::u16string TextControl::ResetText(std::u16string text)
{
    // No TextChange comes back from here, so the caller learns of the new text only from its own
    // call.
    std::u16string replaced = text_.Set(std::move(text));
    caret_ = CaretPlace();
    anchor_ = 0;
    preferredX_.reset();
    return replaced;
}

std::optional<TextChange> TextControl::DropText(std::u16string text)
{
    // Unlike SetText, a drop onto a read-only box changes nothing.
    if (mode_ == Mode::ReadOnly) {
        return std::nullopt;
    }
    return ReplaceWhole(std::move(text));
}

std::optional<TextChange> TextControl::Undo()
{
    // The restored units place the caret as any edit does.
    return AfterChange(text_.Undo());
}

std::optional<TextChange> TextControl::Redo()
{
    return AfterChange(text_.Redo());
}
