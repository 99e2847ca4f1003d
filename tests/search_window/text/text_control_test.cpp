// The text control against plain string references: moves by grapheme,
// word and row, edits and their undo steps, written as texts with the caret
// ('|') and the anchor ('^') marked, and rows from a layout of fixed-width
// cells that wraps as the front ends do (after a space, or anywhere in
// text without spaces).
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "search_window/text/line_index.h"
#include "search_window/text/text_control.h"

namespace {

// ---- Texts with the caret and the anchor marked ----

struct MarkedText {
    std::u16string text;
    // Offset of the '|' in the text with every marker taken out, so it counts only real units; it
    // stays 0 when the marked text has no '|'.
    std::size_t caret = 0;
    // Offset of the '^' counted the same way; Parse sets it equal to the caret when there is no
    // '^', which means no selection.
    std::size_t anchor = 0;
};

// Each marker records the length of the text built so far, so markers never shift later offsets:
// u"a^bc|d" gives text "abcd", anchor 1, caret 3. A second '|' or '^' overwrites the first.
MarkedText Parse(std::u16string_view marked)
{
    MarkedText parsed;
    bool hasAnchor = false;
    for (const char16_t unit : marked) {
        if (unit == u'|') {
            parsed.caret = parsed.text.size();
        } else if (unit == u'^') {
            parsed.anchor = parsed.text.size();
            hasAnchor = true;
        } else {
            parsed.text += unit;
        }
    }
    // Without this, a text like u"ab|" would keep the anchor at 0 and load as a selection of "ab".
    if (!hasAnchor) {
        parsed.anchor = parsed.caret;
    }
    return parsed;
}

// Makes failure messages readable: CR and LF become \r and \n, printable ASCII stays, and every
// other unit becomes its hex code in angle brackets, so 0x2028 prints as <2028> and a surrogate
// pair as two such groups.
std::string Printable(std::u16string_view text)
{
    std::string out;
    for (const char16_t unit : text) {
        if (unit == u'\r') {
            out += "\\r";
        } else if (unit == u'\n') {
            out += "\\n";
        } else if (unit >= 0x20 && unit < 0x7F) {
            out += static_cast<char>(unit);
        } else {
            // A char16_t has at most four hex digits, so "<FFFF>" plus its terminator needs 7
            // bytes and the 12-byte buffer is never cut short.
            char hex[12];
            std::snprintf(hex, sizeof hex, "<%04X>", static_cast<unsigned>(unit));
            out += hex;
        }
    }
    return out;
}

// A text with its caret marked, and its anchor where it differs, readable
// in a failure.
std::string Rendered(std::u16string_view text, std::size_t caret, std::size_t anchor)
{
    // The loop runs to text.size() inclusive so that a marker at the very end is written. At each
    // offset the '^' comes before the '|' and both come before the unit there: text "abcd", caret
    // 3, anchor 1 gives "a^bc|d". The '^' is left out when the anchor equals the caret.
    std::u16string marked;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (anchor != caret && i == anchor) {
            marked += u'^';
        }
        if (i == caret) {
            marked += u'|';
        }
        if (i < text.size()) {
            marked += text[i];
        }
    }
    return Printable(marked);
}

// Both sides of a comparison go through Rendered, so an expected text written as u"ab^|cd" (anchor
// on the caret) equals a control with no selection at 2.
std::string Marked(const TextControl& control)
{
    return Rendered(control.Text(), control.CaretPosition(), control.Anchor());
}

std::string Marked(std::u16string_view marked)
{
    const MarkedText parsed = Parse(marked);
    return Rendered(parsed.text, parsed.caret, parsed.anchor);
}

// The text is set first because the selection's offsets refer to the new text; SetSelection takes
// the anchor first and the caret second.
void Load(TextControl& control, std::u16string_view marked)
{
    MarkedText parsed = Parse(marked);
    control.SetText(std::move(parsed.text));
    control.SetSelection(parsed.anchor, parsed.caret);
}

// ---- A layout of fixed-width cells ----

constexpr double kCellWidth = 10;

// Only the ASCII space is a wrap point in this layout; Chinese text and other letters wrap only at
// the width.
bool IsSpace(char16_t unit)
{
    return unit == u' ';
}

// Lines wrap at `width` cells: after the last space that fits (a space
// just past the width hangs in its row), or anywhere when none does.
class CellRows : public TextLayout {
public:
    // With singleRow set, RowsAway declines every vertical move, as a one-line box does.
    CellRows(const TextControl& control, std::size_t width, bool singleRow = false)
        : control_(control), width_(width), singleRow_(singleRow)
    {
    }

    RowPlace RowOf(CaretPlace place) override
    {
        const LineIndex lines(control_.Text());
        const std::size_t line = lines.LineOf(place.position);
        const std::vector<RowSpan> rows = RowsOfLine(line);
        for (std::size_t row = 0; row < rows.size(); ++row) {
            const RowSpan& span = rows[row];
            const bool endsHere = span.end == place.position && (span.endsLine || place.atRowEnd);
            if ((span.start <= place.position && place.position < span.end) || endsHere) {
                return {line, static_cast<long>(row)};
            }
        }
        // Reached only when no row claims the position; the last row of the line is taken.
        return {line, static_cast<long>(rows.size()) - 1};
    }

    // Moves one row per step, crossing into the next or previous line. At the first or last row of
    // the text a step changes nothing, so a count of 50 from row 0 ends in the last row. In
    // single-row mode it returns nullopt, and MoveRows then reports false.
    std::optional<RowPlace> RowsAway(RowPlace from, long rows) override
    {
        if (singleRow_) {
            return std::nullopt;
        }
        const LineIndex lines(control_.Text());
        for (; rows > 0; --rows) {
            // A later row inside the same line is preferred; only from a line's last row does the
            // move go to row 0 of the next line.
            if (from.row + 1 < static_cast<long>(RowsOfLine(from.block).size())) {
                ++from.row;
            } else if (from.block + 1 < lines.LineCount()) {
                from = {from.block + 1, 0};
            }
        }
        for (; rows < 0; ++rows) {
            if (from.row > 0) {
                --from.row;
            } else if (from.block > 0) {
                --from.block;
                from.row = static_cast<long>(RowsOfLine(from.block).size()) - 1;
            }
        }
        return from;
    }

    // The row index must name an existing row of the block; RowsAway and RowOf only ever produce
    // such indexes.
    RowSpan Span(RowPlace row) override { return RowsOfLine(row.block)[static_cast<std::size_t>(row.row)]; }

    // As a toolkit does at a row that wraps inside a word: right of the row,
    // the position where the next row starts.
    std::size_t PositionAt(RowPlace row, double x) override
    {
        const RowSpan span = Span(row);
        // Rounds to the nearest cell edge and clamps negative x to 0: in row [0,4), x 14 gives
        // 1.4+0.5 → 1, x 33 gives 3, and x 37 gives 4, the row's end. Any larger x is clamped to
        // span.end. Whether that end counts as the row's end or the next row's start is left to
        // the control.
        const auto cells = static_cast<std::size_t>(std::max(0.0, x / kCellWidth + 0.5));
        return std::min(span.start + cells, span.end);
    }

    double XOf(CaretPlace place) override
    {
        // The column is measured from the start of the row RowOf picks, so {4, true} measures 4
        // cells (40) from row 0 rather than 0 from row 1.
        return static_cast<double>(place.position - Span(RowOf(place)).start) * kCellWidth;
    }

    std::vector<RowSpan> RowsOfLine(std::size_t line) const
    {
        const std::u16string& text = control_.Text();
        const LineIndex lines(text);
        const std::size_t end = lines.LineEnd(line);
        std::vector<RowSpan> rows;
        std::size_t start = lines.LineStart(line);
        // Because the rest is longer than the width, start + width_ is still inside the line, so
        // reading text[rowEnd] stays within the text.
        while (end - start > width_) {
            std::size_t rowEnd = start + width_;
            // A space just past the width hangs at the end of this row instead of starting the
            // next one.
            if (IsSpace(text[rowEnd])) {
                ++rowEnd;
            } else {
                // The search covers text[start] through text[start + width_ - 1]. When no space is
                // found, rowEnd keeps start + width_ and the row is cut inside the word, as in the
                // Chinese line.
                for (std::size_t i = start + width_; i > start; --i) {
                    if (IsSpace(text[i - 1])) {
                        rowEnd = i;
                        break;
                    }
                }
            }
            rows.push_back({start, rowEnd, false});
            start = rowEnd;
        }
        rows.push_back({start, end, true});
        return rows;
    }

private:
    // Only a reference: the layout reads the control's live text, so the control must outlive this
    // object.
    const TextControl& control_;
    std::size_t width_;
    bool singleRow_;
};

// A control with the plain rules and rows of four cells.
struct Box {
    // Members are built in declaration order: boundaries before the control that uses them, and
    // the control before the rows that read it.
    PlainTextBoundaries boundaries;
    TextControl control{boundaries};
    CellRows rows{control, 4};
    // Until SetLayout, the control has no rows to move by; every Box is wired this way before any
    // test uses it.
    Box() { control.SetLayout(&rows); }
};

// ---- Moves ----

using Move = TextControl::CaretMove;

// before and after are marked texts; select stands for Shift held, which keeps the anchor and
// moves only the caret.
struct MoveCase {
    const char* name;
    std::u16string before;
    Move move;
    bool select;
    std::u16string after;
};

const MoveCase kMoveCases[] = {
    {"right steps over CR LF whole", u"a|\r\nb", Move::NextCharacter, false, u"a\r\n|b"},
    {"left steps over CR LF whole", u"a\r\n|b", Move::PreviousCharacter, false, u"a|\r\nb"},
    {"right steps over a surrogate pair", u"|\xD83D\xDE00x", Move::NextCharacter, false, u"\xD83D\xDE00|x"},
    {"left steps over a letter with its accents", u"xe\x0301\x0302|", Move::PreviousCharacter, false,
     u"x|e\x0301\x0302"},
    {"right steps over a lone CR and a lone LF one at a time", u"|\r\n\n", Move::NextCharacter, false,
     u"\r\n|\n"},
    {"lone LF is a character of its own", u"a|\nb", Move::NextCharacter, false, u"a\n|b"},
    {"right at the end stays", u"ab|", Move::NextCharacter, false, u"ab|"},
    {"left at the start stays", u"|ab", Move::PreviousCharacter, false, u"|ab"},
    {"right collapses a selection to its end", u"a|bc^d", Move::NextCharacter, false, u"abc|d"},
    {"left collapses a selection to its start", u"a^bc|d", Move::PreviousCharacter, false, u"a|bcd"},
    {"shift+right extends the selection", u"a^b|cd", Move::NextCharacter, true, u"a^bc|d"},
    {"shift+left can cross the anchor", u"ab^|cd", Move::PreviousCharacter, true, u"a|b^cd"},
    {"next word from inside a word", u"o|ne two", Move::NextWord, false, u"one |two"},
    {"next word skips punctuation", u"|foo, bar", Move::NextWord, false, u"foo, |bar"},
    {"each ideograph is a word", u"|中文字", Move::NextWord, false, u"中|文字"},
    {"next word crosses a CR LF whole", u"ab|\r\ncd", Move::NextWord, false, u"ab\r\n|cd"},
    {"next word at the end stays", u"ab|", Move::NextWord, false, u"ab|"},
    {"previous word from inside a word", u"one tw|o", Move::PreviousWord, false, u"one |two"},
    {"previous word from a word's start", u"one |two", Move::PreviousWord, false, u"|one two"},
    {"shift+previous word selects it", u"one two^|", Move::PreviousWord, true, u"one |two^"},
    {"text start", u"ab\r\nc|d", Move::TextStart, false, u"|ab\r\ncd"},
    {"shift+text end selects to the end", u"a|b\r\ncd", Move::TextEnd, true, u"a^b\r\ncd|"},
};

TEST(TextControlMoves, MoveAsTheTableSays)
{
    // Each case gets a fresh Box, so no history, selection or remembered column carries over from
    // the previous case.
    for (const MoveCase& test : kMoveCases) {
        Box box;
        Load(box.control, test.before);
        box.control.Move(test.move, test.select);
        EXPECT_EQ(Marked(box.control), Marked(test.after)) << test.name;
    }
}

// A front end's finder that stops inside a CR LF or a surrogate pair (some
// do) never puts the caret there, and one that does not move is stepped past.
class CodeUnitBoundaries : public PlainTextBoundaries {
public:
    // A finder that never advances forward and steps back by a single unit, which can land inside
    // a CR LF or a surrogate pair. The control is expected to step past a finder that does not
    // move and to move any place that lands inside a pair out of it.
    std::size_t NextGrapheme(std::u16string_view, std::size_t position) const override { return position; }
    std::size_t PreviousGrapheme(std::u16string_view, std::size_t position) const override
    {
        return position - 1;
    }
};

TEST(TextControlMoves, CaretNeverStandsInsideALineBreakOrAPair)
{
    const CodeUnitBoundaries boundaries;
    TextControl control{boundaries};
    // Offsets: 'a' 0, CR 1, LF 2, the pair 3 and 4, end 5. Forward steps go 1, 3, 5 and then stay
    // at 5; backward steps go 3, 1, 0 and stay at 0.
    control.SetText(u"a\r\n\xD83D\xDE00");
    std::vector<std::size_t> forward;
    for (int i = 0; i < 4; ++i) {
        control.Move(Move::NextCharacter, false);
        forward.push_back(control.CaretPosition());
    }
    EXPECT_EQ(forward, (std::vector<std::size_t>{1, 3, 5, 5}));
    std::vector<std::size_t> back;
    for (int i = 0; i < 4; ++i) {
        control.Move(Move::PreviousCharacter, false);
        back.push_back(control.CaretPosition());
    }
    EXPECT_EQ(back, (std::vector<std::size_t>{3, 1, 0, 0}));
    // Both offsets lie inside a pair (2 between CR and LF, 4 between the surrogates), and the test
    // expects each moved forward to just past its pair: 3 and 5.
    control.SetSelection(2, 4);
    EXPECT_EQ(control.Anchor(), 3u);
    EXPECT_EQ(control.CaretPosition(), 5u);
}

// ---- Rows ----

// Line 0 wraps inside Chinese text: rows [0,4) and [4,7). Line 1 (from 9)
// wraps after spaces: rows [9,12) "ab ", [12,15) "cd ", [15,17) "ef".
// Line 2 is the row [19,23).
const std::u16string kRowsText = u"哪边升起太阳好\r\nab cd ef\r\nwxyz";

// before and after take either a bare offset or {offset, atRowEnd}; anchor is the expected anchor
// after act.
struct RowCase {
    const char* name;
    CaretPlace before;
    std::function<void(TextControl&)> act;
    CaretPlace after;
    std::size_t anchor;
};

// Worked examples with rows [0,4) [4,7) [9,12) [12,15) [15,17) [19,23): Down from 1 keeps column 1
// and gives 5. Up from 7 (column 3) gives 3. Shift+Down two rows from 1 reaches column 1 of
// [9,12), which is 10, with the anchor left at 1. Fifty rows down from 1 ends in [19,23) at column
// 1, which is 20.
const RowCase kRowCases[] = {
    {"End on a row wrapped in Chinese text stays on that row", 1,
     [](TextControl& c) { c.Move(Move::RowEnd, false); }, {4, true}, 4},
    {"End twice stays at the same row end", 1,
     [](TextControl& c) {
         c.Move(Move::RowEnd, false);
         c.Move(Move::RowEnd, false);
     },
     {4, true}, 4},
    {"Shift+End selects to the row end", 1, [](TextControl& c) { c.Move(Move::RowEnd, true); }, {4, true}, 1},
    {"Home from a row end goes to that row's start", {4, true},
     [](TextControl& c) { c.Move(Move::RowStart, false); }, 0, 0},
    {"Home at the next row's start stays there", 4, [](TextControl& c) { c.Move(Move::RowStart, false); }, 4, 4},
    {"End on the last row of a line goes to the line's end", 5,
     [](TextControl& c) { c.Move(Move::RowEnd, false); }, 7, 7},
    {"End on a row wrapped at a space stops before the space", 9,
     [](TextControl& c) { c.Move(Move::RowEnd, false); }, 11, 11},
    {"Down keeps the column", 1, [](TextControl& c) { c.MoveRows(1, false); }, 5, 5},
    {"Down from a row end goes to the end of a shorter row", {4, true},
     [](TextControl& c) { c.MoveRows(1, false); }, 7, 7},
    {"Up from a row's start in the middle of a wrapped line", 4, [](TextControl& c) { c.MoveRows(-1, false); }, 0,
     0},
    {"Up at the column of a character's left edge stops before it", 7,
     [](TextControl& c) { c.MoveRows(-1, false); }, 3, 3},
    {"Down then Up comes back to the end of a row wrapped in Chinese", {4, true},
     [](TextControl& c) {
         // Down from {4, true} reaches the end of the shorter row, 7; Up must restore {4, true},
         // so the remembered column must keep the caret on row 0's end instead of moving it to the
         // start of row 1.
         c.MoveRows(1, false);
         c.MoveRows(-1, false);
     },
     {4, true}, 4},
    {"a short row between keeps the column of the first vertical move", 22,
     [](TextControl& c) {
         c.MoveRows(-1, false);  // to the end of "ef"
         c.MoveRows(1, false);
     },
     22, 22},
    {"Down on the last row goes to the text's end", 21, [](TextControl& c) { c.MoveRows(1, false); }, 23, 23},
    {"Up on the first row goes to the text's start", 3, [](TextControl& c) { c.MoveRows(-1, false); }, 0, 0},
    {"Shift+Down selects across rows", 1, [](TextControl& c) { c.MoveRows(2, true); }, 10, 1},
    {"a page down of many rows stops in the last row", 1, [](TextControl& c) { c.MoveRows(50, false); }, 20, 20},
    {"a sideways move forgets the column", 22,
     [](TextControl& c) {
         // From 22 (column 3), Up reaches 17 at the end of "ef", Left gives 16, and Down then uses
         // the new column 1, so the caret lands on 20, not 22.
         c.MoveRows(-1, false);
         c.Move(Move::PreviousCharacter, false);
         c.MoveRows(1, false);
     },
     20, 20},
};

TEST(TextControlRows, MoveAsTheTableSays)
{
    for (const RowCase& test : kRowCases) {
        Box box;
        box.control.SetText(kRowsText);
        // MoveTo without select puts the anchor on the caret, so only act can create a selection.
        box.control.MoveTo(test.before, false);
        test.act(box.control);
        EXPECT_EQ(box.control.CaretPosition(), test.after.position) << test.name;
        EXPECT_EQ(box.control.Caret().atRowEnd, test.after.atRowEnd) << test.name;
        EXPECT_EQ(box.control.Anchor(), test.anchor) << test.name;
    }
}

// The End place is drawn on the row it ends, not at the start of the next.
TEST(TextControlRows, RowEndIsOnTheRowItEnds)
{
    Box box;
    box.control.SetText(kRowsText);
    // From 2, End stops at {4, true}; the test checks that this place maps to row 0 and to x 40,
    // its right edge.
    box.control.MoveTo(2, false);
    box.control.Move(Move::RowEnd, false);
    EXPECT_EQ(box.rows.RowOf(box.control.Caret()), (RowPlace{0, 0}));
    EXPECT_EQ(box.rows.XOf(box.control.Caret()), 4 * kCellWidth);
}

struct ClickCase {
    const char* name;
    RowPlace row;
    double x;
    CaretPlace place;
};

// Here x is in pixels at 10 per cell. {1,2} is row [15,17), and x 12 rounds to one cell, giving
// 16. For row [9,12) the layout returns 12, past the hanging space, but the control is expected to
// answer 11. Row [0,4) ends inside Chinese text, so a click right of it gives {4, true}.
const ClickCase kClickCases[] = {
    {"left of the row", {0, 0}, -5, 0},
    {"left half of a character", {0, 0}, 14, 1},
    {"left half of the last character of a row wrapped in Chinese", {0, 0}, 33, 3},
    {"right half of that character: the row's end", {0, 0}, 37, {4, true}},
    {"far right of a row wrapped in Chinese: the row's end", {0, 0}, 400, {4, true}},
    {"far right of a row wrapped at a space: before the space", {1, 0}, 400, 11},
    {"far right of a line's last row: the line's end", {0, 1}, 400, 7},
    {"a row after the first", {1, 2}, 12, 16},
};

TEST(TextControlRows, ClicksLandAsTheTableSays)
{
    for (const ClickCase& test : kClickCases) {
        Box box;
        box.control.SetText(kRowsText);
        const CaretPlace place = box.control.PlaceInRow(test.row, test.x);
        EXPECT_EQ(place.position, test.place.position) << test.name;
        EXPECT_EQ(place.atRowEnd, test.place.atRowEnd) << test.name;
    }
}

TEST(TextControlRows, ASingleRowBoxLeavesUpAndDownToTheWindow)
{
    PlainTextBoundaries boundaries;
    TextControl control{boundaries};
    // A width of 1000 keeps "keyword" on one row, and singleRow makes every vertical move fail.
    CellRows row(control, 1000, true);
    control.SetLayout(&row);
    control.SetText(u"keyword");
    control.MoveTo(3, false);
    // A refused vertical move leaves the caret at 3 and creates no selection even with select set,
    // so the window can use the key instead.
    EXPECT_FALSE(control.MoveRows(1, false));
    EXPECT_FALSE(control.MoveRows(-1, true));
    EXPECT_EQ(control.CaretPosition(), 3u);
    EXPECT_FALSE(control.HasSelection());
    // Row ends still come from Span, so End and Home work in a single-row box.
    control.Move(Move::RowEnd, false);
    EXPECT_EQ(control.CaretPosition(), 7u);
    control.Move(Move::RowStart, true);
    EXPECT_EQ(control.SelectedText(), u"keyword");
}

// ---- Edits and their undo steps ----

struct EditCase {
    const char* name;
    std::u16string before;
    std::function<void(TextControl&)> edit;
    std::u16string after;
    // The texts after each undo, until the one that gives `before` back.
    std::vector<std::u16string> undone;
};

// Each undone entry is a marked text, because after an undo the caret place is checked too.
const EditCase kEditCases[] = {
    {"typed keys replace the selection and undo together", u"ab^cd|ef",
     [](TextControl& c) {
         c.Type(u"x");
         c.Type(u"y");
     },
     u"abxy|ef", {u"abcd|ef"}},
    {"a move ends a run of typing", u"ab|",
     [](TextControl& c) {
         // The move back leaves the caret between "b" and "x"; "y" is typed in a new step, so the
         // first undo removes only "y" and the second removes "x".
         c.Type(u"x");
         c.Move(Move::PreviousCharacter, false);
         c.Type(u"y");
     },
     u"aby|x", {u"ab|x", u"ab|"}},
    {"a typed line break is CR LF, one step with the keys around it", u"a|b",
     [](TextControl& c) {
         // "x", the typed CR LF and "y" form one typing run, and one undo takes all three back.
         c.Type(u"x");
         c.Type(u"\r\n");
         c.Type(u"y");
     },
     u"ax\r\ny|b", {u"a|b"}},
    {"backspace takes a CR LF whole", u"ab\r\n|cd", [](TextControl& c) { c.Backspace(); }, u"ab|cd",
     {u"ab\r\n|cd"}},
    {"backspace takes a surrogate pair whole", u"a\xD83D\xDE00|", [](TextControl& c) { c.Backspace(); }, u"a|",
     {u"a\xD83D\xDE00|"}},
    {"backspace takes an accent off its letter", u"ae\x0301|", [](TextControl& c) { c.Backspace(); }, u"ae|",
     {u"ae\x0301|"}},
    {"backspace takes a lone LF alone", u"a\r\n\n|", [](TextControl& c) { c.Backspace(); }, u"a\r\n|",
     {u"a\r\n\n|"}},
    {"backspaces one after another undo together", u"abc|",
     [](TextControl& c) {
         c.Backspace();
         c.Backspace();
     },
     u"a|", {u"abc|"}},
    {"backspace deletes the selection", u"a^bc|d", [](TextControl& c) { c.Backspace(); }, u"a|d", {u"abc|d"}},
    {"delete takes a letter with its accent", u"|e\x0301x", [](TextControl& c) { c.Delete(); }, u"|x",
     {u"e\x0301|x"}},
    {"delete takes a CR LF whole", u"a|\r\nb", [](TextControl& c) { c.Delete(); }, u"a|b", {u"a\r\n|b"}},
    {"delete word before", u"one two| three", [](TextControl& c) { c.DeleteWordBefore(); }, u"one | three",
     {u"one two| three"}},
    {"delete word after", u"one |two three", [](TextControl& c) { c.DeleteWordAfter(); }, u"one |three",
     {u"one two |three"}},
    {"paste replaces the selection, lone breaks kept", u"^ab|c", [](TextControl& c) { c.Paste(u"x\ry\nz"); },
     u"x\ry\nz|c", {u"ab|c"}},
    {"a paste after typing is a step of its own", u"|",
     [](TextControl& c) {
         // A paste ends the typing run, so the undos go "kv" → "k" → empty.
         c.Type(u"k");
         c.Paste(u"v");
     },
     u"kv|", {u"k|", u"|"}},
    {"an input method's replacement changes only its range", u"abc|def",
     [](TextControl& c) { c.Replace(1, 2, u"XY", EditRun::Typing); }, u"aXY|def", {u"abc|def"}},
    {"a drop replaces the whole text, one step", u"bank|\r\nedited",
     [](TextControl& c) { c.DropText(u"dropped\r\nfile"); }, u"|dropped\r\nfile", {u"bank\r\nedited|"}},
    {"a drop after typing undoes to the typed text", u"ab|",
     [](TextControl& c) {
         // The drop is a separate step from the typing before it: undo first gives "abc" with the
         // caret after the typed "c", then "ab".
         c.Type(u"c");
         c.DropText(u"file");
     },
     u"|file", {u"abc|", u"ab|"}},
    {"the program's text is one step too", u"typed|", [](TextControl& c) { c.SetText(u"result"); }, u"|result",
     {u"typed|"}},
};

TEST(TextControlEdits, EditsAndTheirUndoStepsAsTheTableSays)
{
    for (const EditCase& test : kEditCases) {
        Box box;
        Load(box.control, test.before);
        test.edit(box.control);
        EXPECT_EQ(Marked(box.control), Marked(test.after)) << test.name;
        // Undo restores the caret as well as the text, so each step is compared through Marked.
        for (const std::u16string& undone : test.undone) {
            ASSERT_TRUE(box.control.Undo()) << test.name;
            EXPECT_EQ(Marked(box.control), Marked(undone)) << test.name;
        }
        // Redo gives each text back in turn, the last with the caret after
        // what the edit put in.
        for (std::size_t i = test.undone.size(); i-- > 1;) {
            ASSERT_TRUE(box.control.Redo()) << test.name;
            EXPECT_EQ(box.control.Text(), Parse(test.undone[i - 1]).text) << test.name;
        }
        ASSERT_TRUE(box.control.Redo()) << test.name;
        EXPECT_EQ(box.control.Text(), Parse(test.after).text) << test.name;
        EXPECT_FALSE(box.control.CanRedo()) << test.name;
    }
}

TEST(TextControlEdits, EditsThatChangeNothingMakeNoStep)
{
    Box box;
    box.control.SetText(u"ab\r\ncd");
    // On a fresh control, the first SetText is itself an undo step; the redo puts "ab\r\ncd" back
    // before the no-op edits run.
    ASSERT_TRUE(box.control.Undo());
    ASSERT_FALSE(box.control.CanUndo());
    ASSERT_TRUE(box.control.Redo());
    box.control.MoveTo(0, false);
    // Each command with nothing to change returns an empty result and must add no step: backspace
    // at 0, delete at the end (6), empty typing and an empty paste.
    EXPECT_FALSE(box.control.Backspace());
    EXPECT_FALSE(box.control.DeleteWordBefore());
    EXPECT_FALSE(box.control.Type(u""));
    box.control.MoveTo(6, false);
    EXPECT_FALSE(box.control.Delete());
    EXPECT_FALSE(box.control.DeleteWordAfter());
    EXPECT_FALSE(box.control.Paste(u""));
    EXPECT_FALSE(box.control.SetText(u"ab\r\ncd"));
    EXPECT_EQ(box.control.CaretPosition(), 6u) << "setting the same text keeps the caret";
    // The one step is the one that set the text.
    ASSERT_TRUE(box.control.Undo());
    EXPECT_FALSE(box.control.CanUndo());
}

TEST(TextControlEdits, TheChangeNamesTheUnitsThatChanged)
{
    Box box;
    Load(box.control, u"ab^cd|ef");
    // The selection is [2,4) ("cd"), so typing "xyz" removes 2 units at 2 and inserts 3.
    const std::optional<TextChange> typed = box.control.Type(u"xyz");
    ASSERT_TRUE(typed);
    EXPECT_EQ(typed->start, 2u);
    EXPECT_EQ(typed->removed, 2u);
    EXPECT_EQ(typed->inserted, 3u);
    // The undo's change mirrors the edit: at the same start it removes the 3 inserted units and
    // inserts the 2 removed ones.
    const std::optional<TextChange> undone = box.control.Undo();
    ASSERT_TRUE(undone);
    EXPECT_EQ(undone->start, 2u);
    EXPECT_EQ(undone->removed, 3u);
    EXPECT_EQ(undone->inserted, 2u);
}

// The results box: the program sets its text, the user reads, selects and
// copies, and nothing the user does changes it.
TEST(TextControlReadOnly, TakesNoEditAndKeepsNoHistory)
{
    PlainTextBoundaries boundaries;
    // ReadOnly takes text only from the program through SetText, which still returns a change;
    // every user edit returns an empty result.
    TextControl control{boundaries, TextControl::Mode::ReadOnly};
    EXPECT_TRUE(control.SetText(u"first result"));
    EXPECT_TRUE(control.SetText(u"line one\r\nline two"));
    EXPECT_FALSE(control.CanUndo());
    EXPECT_FALSE(control.Undo());
    // Selection, word moves and SelectAll still work, so the user can select and copy.
    control.SetSelection(0, 4);
    EXPECT_FALSE(control.Type(u"x"));
    EXPECT_FALSE(control.Backspace());
    EXPECT_FALSE(control.Delete());
    EXPECT_FALSE(control.DeleteSelection());
    EXPECT_FALSE(control.DeleteWordAfter());
    EXPECT_FALSE(control.Paste(u"pasted"));
    EXPECT_FALSE(control.Replace(0, 1, u"x"));
    EXPECT_FALSE(control.DropText(u"dropped"));
    EXPECT_EQ(control.Text(), u"line one\r\nline two");
    EXPECT_EQ(control.SelectedText(), u"line");
    control.Move(Move::NextWord, true);
    control.SelectAll();
    EXPECT_EQ(control.SelectedText(), u"line one\r\nline two");
}

// Random commands against the rules every state must keep: the caret and
// the anchor inside the text, never inside a CR LF or a surrogate pair;
// undoing everything gives the empty text back, redoing everything the
// last text.
TEST(TextControlEdits, RandomCommandsKeepCaretPlacesAndHistoryExact)
{
    // Lone CR and LF next to CR LF, a surrogate pair, an accented letter, an ideograph and spaces,
    // so random edits keep creating and splitting pairs and word and row boundaries.
    static const std::u16string kPieces[] = {u"a", u" ", u"\r", u"\n", u"\r\n", u"\xD83D\xDE00", u"e\x0301", u"中",
                                             u"xy z"};
    std::mt19937 random(14);
    // Uniform in [0, bound-1]; every caller passes at least 1 (size + 1 or a table size).
    const auto below = [&](std::size_t bound) { return std::uniform_int_distribution<std::size_t>(0, bound - 1)(random); };
    Box box;
    TextControl& control = box.control;
    // A valid place lies within the text and is neither between a CR and its LF nor between a high
    // and a low surrogate.
    const auto isCaretPlace = [&](std::size_t position) {
        const std::u16string& text = control.Text();
        if (position > text.size()) {
            return false;
        }
        const bool insideBreak = position > 0 && position < text.size() && text[position - 1] == u'\r' &&
                                 text[position] == u'\n';
        const bool insidePair = position > 0 && position < text.size() && text[position - 1] >= 0xD800 &&
                                text[position - 1] <= 0xDBFF && text[position] >= 0xDC00 && text[position] <= 0xDFFF;
        return !insideBreak && !insidePair;
    };
    // This first SetText is the oldest undo step, so undoing everything must end at the empty
    // text.
    control.SetText(u"start\r\n");
    for (int step = 0; step < 4000; ++step) {
        // Taken before the command runs; SetSelection and the click case may pick offsets inside
        // pairs, which the control must move out of.
        const std::size_t size = control.Text().size();
        switch (below(12)) {
        case 0:
        case 1:
            control.Type(kPieces[below(std::size(kPieces))]);
            break;
        case 2:
            control.Backspace();
            break;
        case 3:
            control.Delete();
            break;
        case 4:
            control.Paste(kPieces[below(std::size(kPieces))] + kPieces[below(std::size(kPieces))]);
            break;
        case 5:
            control.SetSelection(below(size + 1), below(size + 1));
            break;
        case 6:
            // Casts 0 to 7 to a CaretMove, so every enumerator whose value is below eight is
            // exercised.
            control.Move(static_cast<Move>(below(8)), below(2) == 0);
            break;
        case 7:
            // Row counts from -2 to 2, including the no-op 0.
            control.MoveRows(static_cast<long>(below(5)) - 2, below(2) == 0);
            break;
        case 8:
            control.Undo();
            break;
        case 9:
            control.Redo();
            break;
        case 10:
            control.DeleteWordBefore();
            break;
        default:
            // A click: a random offset's row and an x from 0 to 59 pixels, which can fall past the
            // row's end.
            control.MoveTo(control.PlaceInRow(box.rows.RowOf(below(size + 1)), static_cast<double>(below(60))),
                           below(2) == 0);
            break;
        }
        // Checked after every command, so the step printed is the first one that left a bad place.
        ASSERT_TRUE(isCaretPlace(control.CaretPosition())) << "step " << step << ": " << Marked(control);
        ASSERT_TRUE(isCaretPlace(control.Anchor())) << "step " << step << ": " << Marked(control);
    }
    const std::u16string last = control.Text();
    // Undo runs until nothing is left; reaching the empty text means no step since the first
    // SetText was dropped from the history.
    while (control.Undo()) {
    }
    EXPECT_EQ(control.Text(), u"");
    while (control.Redo()) {
    }
    EXPECT_EQ(control.Text(), last);
}

} // namespace
