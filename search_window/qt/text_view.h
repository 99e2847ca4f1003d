// The window's text boxes: a view that draws the box's own UTF-16 text and
// edits it in place. The text is the one string the program sets and reads
// (a search result is handed over by move, a bank is never copied into a
// document), every edit changes exactly the units the user changed, and
// only the rows on screen are ever laid out. Everything a user expects of a
// text box is here: caret, selection by keys and mouse, the clipboard, undo
// and redo, drag and drop, input methods, the context menu and
// accessibility. The two kinds of box, MultiLineTextBox and
// SingleLineTextBox, lay the text out.
#pragma once

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QClipboard>
#include <QString>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "search_window/text/editable_text.h"
#include "search_window/text/line_index.h"
#include "search_window/text/text_control.h"
#include "search_window/qt/qt_text_boundaries.h"
#include "search_window/qt/text_piece.h"

class BoxPasteSource;
class QMenu;
class QMimeData;

class TextView : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit TextView(QWidget* parent = nullptr);
    ~TextView() override;

    // Read back code unit for code unit as it was set or edited.
    const std::u16string& Text() const { return control_.Text(); }
    // What becomes of the undo history when the program sets the whole text.
    enum class History {
        // The old text is one step that Undo takes back: a bank the user
        // pasted and a dropped file replaced can be had back.
        KeepOldText,
        // The history is forgotten: text the program rewrites at will (a
        // search result), or a prompt that must not come back. The old text
        // is freed off the GUI thread.
        Forget,
    };
    // Replaces the whole text and shows it from its start. Setting the text
    // the box already holds changes nothing, so the view keeps its place.
    void SetText(std::u16string text, History history = History::KeepOldText);
    // Grows with every change of the text, by SetText or by the user.
    quint64 ChangeCount() const { return changeCount_; }

    // Positions are UTF-16 offsets into the text.
    std::size_t CaretPosition() const { return control_.CaretPosition(); }
    CaretPlace Caret() const { return control_.Caret(); }
    std::size_t AnchorPosition() const { return control_.Anchor(); }
    std::size_t SelectionStart() const { return control_.SelectionStart(); }
    std::size_t SelectionEnd() const { return control_.SelectionEnd(); }
    bool HasSelection() const { return control_.HasSelection(); }
    std::u16string SelectedText() const { return control_.SelectedText(); }
    // Both ends are clamped to the text and moved off the middle of a CR LF
    // or a surrogate pair.
    void SetSelection(std::size_t anchor, std::size_t caret);
    void SelectAll();

    // The edits of the keyboard and the context menu, as the user makes them.
    void Copy() const;
    void Cut();
    // Inserts the clipboard's text in place of the selection; text that
    // comes later (a slow owner, a large text) goes in when it comes, at the
    // selection of the moment of pasting, unless the box was edited meanwhile.
    void Paste();
    void Undo();
    void Redo();
    void DeleteSelection();
    // Replaces the selection by `text` (not a view of this box's own text),
    // as typing or pasting does.
    void InsertText(std::u16string_view text);

    // Where pastes come from; the toolkit's clipboard until set. The source
    // must outlive the box.
    void SetPasteSource(BoxPasteSource& source) { pasteSource_ = &source; }

    // In manual drop mode a drop raises OLEDragDrop and inserts nothing;
    // otherwise dropped text goes in at the drop point.
    void SetManualDropMode(bool manual) { manualDrop_ = manual; }
    bool ManualDropMode() const { return manualDrop_; }

    bool CanUndo() const { return control_.CanUndo(); }
    bool CanRedo() const { return control_.CanRedo(); }
    // Undo, Redo, Cut, Copy, Paste, Delete and Select All, each enabled as
    // it applies now.
    std::unique_ptr<QMenu> CreateContextMenu();

    const PreeditText& Preedit() const { return preedit_; }
    virtual bool IsMultiLine() const = 0;
    // The line that holds `position`, as [start, end) without its line break.
    virtual std::pair<std::size_t, std::size_t> LineAround(std::size_t position) const = 0;
    // Where a caret at `place` is drawn, in the viewport's coordinates.
    virtual QRect PositionRect(CaretPlace place) = 0;
    // The caret place nearest to a point: right of a row that wraps inside
    // a word, its end.
    virtual CaretPlace PlaceAt(QPoint viewportPoint) = 0;
    std::size_t PositionAt(QPoint viewportPoint) { return PlaceAt(viewportPoint).position; }

    // What an input method asks of the box: the caret's place, the text
    // around it, the selection (text_view_keys.cpp).
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

signals:
    void GotFocus();
    // The data object of a drop in manual drop mode; valid during the signal only.
    void OLEDragDrop(const QMimeData* data);

protected:
    // What each kind of box does with its layout.
    virtual void LayoutReset() = 0;  // the whole text was replaced
    // `insertedLines`, when given, are the lines of the inserted units,
    // found off the GUI thread (a large paste).
    virtual void LayoutChanged(const TextChange& change, std::optional<LineIndex> insertedLines) = 0;
    // The text stayed, but what is laid out changed (the pre-edit text).
    virtual void LayoutsStale() = 0;
    virtual void PaintText(QPainter& painter, const QRect& exposed) = 0;
    virtual void ScrollToCaret() = 0;
    virtual int RowsPerPage() = 0;
    virtual void ScrollRows(int rows) = 0;

    // The next caret place: a grapheme on, of which a CR LF pair is one.
    std::size_t NextCaretPosition(std::size_t position) const;

    // The rows Home, End and the vertical moves go by; a box without one
    // is a single row.
    void SetRows(TextLayout& rows) { control_.SetLayout(&rows); }
    const TextControl& Control() const { return control_; }

    // For the layouts: what to draw.
    bool CaretShown() const { return caretShown_ && hasFocus() && !dropCaret_; }
    std::optional<std::size_t> DropCaret() const { return dropCaret_; }

    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    // text_view_keys.cpp
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    // text_view_mouse.cpp
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // How a mouse drag extends the selection.
    enum class SelectionUnit { Character, Word, Line };

    void ApplyEdit(std::size_t start, std::size_t length, std::u16string_view inserted, EditRun run);
    void ApplyEditTakingOver(std::size_t start, std::size_t length, std::u16string inserted,
                             std::optional<LineIndex> insertedLines = std::nullopt);
    // What an edit of [start, start + length) removes, for the accessibility
    // event that reports it.
    std::u16string RemovedForAssistiveTechnologies(std::size_t start, std::size_t length) const;
    // Asks the paste source for the text of `mode`; `insert` gets it, with
    // its lines when it is large, if it comes before the box is edited and
    // before another paste is asked for.
    using PasteInserter = std::function<void(std::u16string, std::optional<LineIndex>)>;
    void RequestPaste(QClipboard::Mode mode, PasteInserter insert);
    // Hands the text to `insert` once its lines are found on a pool thread,
    // unless the box changed meanwhile.
    void FindLinesThenInsert(std::u16string text, quint64 request, quint64 changeCountAtRequest,
                             PasteInserter insert);
    bool PasteStillWanted(quint64 request, quint64 changeCountAtRequest) const
    {
        return request == pasteRequests_ && changeCount_ == changeCountAtRequest;
    }
    BoxPasteSource& PasteSource() const;
    void AfterEdit(const std::optional<TextChange>& change, const std::u16string& removed,
                   std::optional<LineIndex> insertedLines = std::nullopt);
    void ApplyHistoryStep(const std::optional<TextChange>& change);
    void MoveCaret(CaretPlace place, bool keepAnchor);
    // What follows every move of the caret or the anchor: scrolling, the
    // blink, the input method and accessibility hear of it.
    void CaretMoved();
    void SelectionChanged();
    void RestartBlink();

    // The word a double click selects.
    std::pair<std::size_t, std::size_t> WordAround(std::size_t position) const;

    // text_view_keys.cpp
    bool HandleEditKey(QKeyEvent* event);
    bool HandleMoveKey(QKeyEvent* event);
    bool IsEditingShortcut(QKeyEvent* event) const;
    void CommitInputMethodText(const QInputMethodEvent* event);
    void EndComposition();
    // The surrounding text an input method sees: the caret's line, at most
    // a stretch either side of the caret.
    std::pair<std::size_t, std::size_t> SurroundingRange() const;

    // text_view_mouse.cpp
    void ExtendMouseSelection(std::size_t position);
    void AutoScrollTick();
    void StartDrag();
    void DropText(QDropEvent* event);
    void PasteFromSelectionClipboard(QPoint at);
    void CopyToSelectionClipboard() const;

    QtTextBoundaries boundaries_;
    // The text, the caret and the selection, with their undo history.
    TextControl control_{boundaries_};
    quint64 changeCount_ = 0;
    PreeditText preedit_;
    bool manualDrop_ = false;
    BoxPasteSource* pasteSource_ = nullptr;
    quint64 pasteRequests_ = 0;

    QBasicTimer blink_;
    bool caretShown_ = true;

    // Mouse selection: the unit, and the range the press or double click
    // took, which dragging extends.
    SelectionUnit selectionUnit_ = SelectionUnit::Character;
    std::pair<std::size_t, std::size_t> pressedRange_{0, 0};
    bool selecting_ = false;
    QBasicTimer tripleClick_;
    QBasicTimer autoScroll_;
    QPoint lastMousePoint_;
    QPoint tripleClickPoint_;
    // A press inside the selection may start a drag of it.
    std::optional<QPoint> dragPressPoint_;
    std::pair<std::size_t, std::size_t> draggedRange_{0, 0};
    bool movedWithinBox_ = false;
    std::optional<std::size_t> dropCaret_;
};
