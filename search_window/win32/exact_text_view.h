// A multi-line box of the program's own window class that shows its text
// exactly: every line the search takes is a line here, a lone CR or LF, a NUL
// and the other control characters are drawn as marks inside their line
// (mark_units.h), and the text goes out and in again unit for unit, through
// the clipboard (Ctrl+C) and through WM_GETTEXT and WM_SETTEXT, which other
// programs and screen readers send. It paints only the rows on screen, with
// GDI and a width table (text_rows.h), in a face that has Chinese glyphs, and
// scrolls by the line pieces of the text (line_pieces.h), so a bank or a
// result of a million lines is shown and edited as fast as a few. An
// editable box takes the keys of a Windows edit box, the clipboard and undo;
// a read-only one is only selected, copied and selected all.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/win_types.h"
#include "platform/win32/clipboard_errand.h"
#include "platform/win32/object_window.h"
#include "search_window/text/line_index.h"
#include "search_window/text/line_pieces.h"
#include "search_window/text/text_control.h"
#include "search_window/win32/glyph_widths.h"
#include "search_window/win32/text_rows.h"

class ExactTextView {
public:
    static constexpr wchar_t kWindowClass[] = L"QLookupExactText";

    // A multi-line box wraps its lines into rows and scrolls up and down; a
    // one-line box (the keyword) shows its whole text, line breaks as marks,
    // on one row that scrolls sideways.
    enum class Shape { MultiLine, OneLine };

    explicit ExactTextView(TextControl::Mode mode = TextControl::Mode::ReadOnly, Shape shape = Shape::MultiLine);
    ~ExactTextView();
    ExactTextView(const ExactTextView&) = delete;
    ExactTextView& operator=(const ExactTextView&) = delete;

    // Makes the box's window, a child of `parent` with the control id `id`
    // and the window styles `style` (WS_VSCROLL for its scroll bar).
    HWND Create(HWND parent, int id, DWORD style, DWORD extendedStyle);
    HWND Handle() const { return window_; }

    std::u16string_view Text() const { return control_.Text(); }
    // Setting the text the box already holds changes nothing, so the view
    // keeps its place. The caret goes to the start. In an editable box undo
    // takes the new text back (a dropped bank over one edited by hand).
    void SetText(std::u16string text);
    // The same, with the text's lines found already, off the GUI thread.
    void SetText(std::u16string text, LineIndex lines);
    // The program's text that undo never brings back (a prompt that went, a
    // search's result); the box's history is forgotten. The same text again
    // changes nothing.
    void ResetText(std::u16string text);
    void ResetText(std::u16string text, LineIndex lines);
    std::uint64_t ChangeCount() const { return changeCount_; }

    // The selection as UTF-16 offsets, anchor first; equal for none.
    std::size_t Anchor() const { return control_.Anchor(); }
    std::size_t Caret() const { return control_.CaretPosition(); }
    void Select(std::size_t anchor, std::size_t caret);

private:
    // A row on screen: the units [from, to) of the text at `top` pixels,
    // and whether the piece goes on in the next row.
    struct Row {
        std::size_t from;
        std::size_t to;
        int top;
        bool wrapped;
    };

    // The rows as the text control asks for them: a row of a piece.
    class ControlRows : public TextLayout {
    public:
        explicit ControlRows(ExactTextView& view) : view_(view) {}
        RowPlace RowOf(CaretPlace place) override;
        std::optional<RowPlace> RowsAway(RowPlace from, long rows) override;
        RowSpan Span(RowPlace row) override;
        std::size_t PositionAt(RowPlace row, double x) override;
        double XOf(CaretPlace place) override;

    private:
        ExactTextView& view_;
    };

    friend struct ObjectWindow<ExactTextView>;
    void AttachWindow(HWND window);
    LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam);
    // The program's text in place of the box's, `lines` its lines when
    // found already; with its undo step kept, or the history forgotten.
    enum class History { Keep, Forget };
    void TakeText(std::u16string text, std::optional<LineIndex> lines, History history);
    // After every change the control made to the text: the lines, the
    // pieces, the scroll bar and the caret follow it, and the parent hears
    // EN_CHANGE as from an edit box.
    void Changed(const std::optional<TextChange>& change);
    void AfterTextChanged();

    // exact_text_view_layout.cpp: the font, the rows on screen, scrolling.
    void SetFont(HFONT font);
    void OnSize();
    TextRows Rows();
    std::vector<Row> VisibleRows();
    // The rows of piece `index`, as [from, to) pairs. Valid until the next
    // call: the layout cache below may be emptied.
    const std::vector<std::pair<std::size_t, std::size_t>>& RowsOfPiece(std::size_t index);
    int VisibleRowCount() const;
    // Moves the top of the view by `rows` rows, clamped to the text.
    void ScrollRows(long rows);
    void ScrollToPiece(std::size_t piece);
    void ClampTop();
    void UpdateScrollBar();
    bool ScrollBarDiffers(const SCROLLINFO& wanted) const;
    void OnVerticalScroll(WORD request);
    // The row of a caret at `place`: piece and row within the piece.
    std::pair<std::size_t, std::size_t> RowOf(CaretPlace place);
    void ShowCaret();
    void PlaceCaret();
    std::optional<POINT> CaretPoint();
    // The caret stop nearest `point`; `atRowEnd` tells whether it is the end
    // of a wrapped row rather than the start of the next.
    std::size_t PositionAt(POINT point, bool* atRowEnd);

    // exact_text_view_one_row.cpp: the one-line box's row, from the unit
    // at its left edge to the last one it shows.
    Row OneRow();
    std::size_t OneRowEnd();
    // Scrolls the row sideways until the caret is in sight.
    void ShowCaretInRow();
    // The left edge that puts `position` about `pixels` from it.
    std::size_t RowStartShowing(std::size_t position, int pixels);

    // exact_text_view_paint.cpp
    void Paint();
    void PaintRow(HDC context, const Row& row, const RECT& client, COLORREF text);
    void PaintMark(HDC context, const RECT& cell, char16_t unit, bool selected);

    // exact_text_view_input.cpp: keys, mouse, menu.
    bool OnKeyDown(WPARAM key);
    bool OnEditKey(WPARAM key, bool control, bool shift);
    bool OnControlKey(WPARAM key, bool shift);
    void OnChar(WPARAM character);
    void OnMouse(UINT msg, POINT point, WPARAM keys);
    void OnContextMenu(POINT screen);
    void RunMenuCommand(UINT command);
    void MoveCaret(std::size_t position, bool extend, bool atRowEnd = false);
    // After every move of the caret or the anchor.
    void CaretMoved();
    void SelectAll();
    bool HasSelection() const { return control_.HasSelection(); }
    bool IsEditable() const { return !control_.IsReadOnly(); }
    // Typed text in place of the selection; keys typed one after another
    // undo together.
    void TypeText(std::u16string_view text);
    void Undo();
    void Redo();

    // exact_text_view_clipboard.cpp: Ctrl+C, Ctrl+X, Ctrl+V. The clipboard
    // is read by an errand of its own: an owner that renders its text only
    // when asked may take seconds, and the window must answer meanwhile. The
    // text goes in when it comes, where the selection was at Ctrl+V, unless
    // the box was changed since.
    void Copy();
    void Cut();
    void Paste();
    void OnPasteTimer();
    // Polls the errand of a paste.
    static constexpr UINT_PTR kPasteTimerId = 1;
    struct PendingPaste {
        ClipboardErrand errand;
        std::size_t start;
        std::size_t length;
        std::uint64_t changeCount;
    };
    std::optional<PendingPaste> pendingPaste_;

    // exact_text_view_ime.cpp: the input method's composition window at the
    // caret in the box's font, and its result typed once; a read-only box
    // has no input context. Returns the answer to a message it handled in
    // full, or nothing, and the window procedure goes on with the message.
    std::optional<LRESULT> OnImeMessage(UINT msg, WPARAM wParam, LPARAM lParam);
    void TypeImeResult();
    // While composing, after every placing of the caret.
    void PlaceComposition();
    void SetCompositionFont();
    bool composing_ = false;

    HWND window_ = nullptr;
    PlainTextBoundaries boundaries_;
    // The text, the caret, the selection and the undo history.
    TextControl control_;
    ControlRows rows_{*this};
    LineIndex lines_;
    // Long lines are cut where no accent leaves its letter.
    LinePieces pieces_{&PlainGraphemeStart};
    std::uint64_t changeCount_ = 0;
    // The layout cache: the rows of the pieces laid out since the text, the
    // font or the box's width last changed, by piece.
    static constexpr std::size_t kCachedPieces = 512;
    std::unordered_map<std::size_t, std::vector<std::pair<std::size_t, std::size_t>>> rowCache_;

    HFONT font_ = nullptr;
    HFONT labelFont_ = nullptr;
    HDC measuring_ = nullptr;
    std::unique_ptr<GlyphWidths> widths_;
    int rowHeight_ = 16;
    int markWidth_ = 16;
    int tabWidth_ = 64;
    int margin_ = 2;
    RECT client_{};
    const bool oneLine_;
    // The top of the view: the piece and the row within it.
    std::size_t topPiece_ = 0;
    std::size_t topRow_ = 0;
    // The one-line box's unit at the left edge.
    std::size_t rowStart_ = 0;
    bool focused_ = false;
};
