/*
 * Holds a box's text, selection and history in control_, and carries each change through the same
 * steps: raise changeCount_, call the subclass's layout hook, scroll to the caret, repaint,
 * announce to assistive technologies and update the input method. Subclasses supply layout,
 * painting, scrolling and position geometry through the virtual hooks. Pastes arrive later through
 * callbacks: each request takes a new number and records changeCount_, and the text is inserted
 * only if PasteStillWanted accepts that pair. Large pastes into multi-line boxes have their lines
 * found on a pool thread first. The blink, auto-scroll and triple-click timers share timerEvent.
 */
#include "search_window/qt/text_view.h"

#include <QAccessible>
#include <QClipboard>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethod>
#include <QPointer>
#include <QThreadPool>
#include <QPainter>
#include <QPaintEvent>
#include <QStyleHints>

#include <algorithm>

#include "search_window/qt/box_clipboard.h"
#include "search_window/qt/release_off_gui_thread.h"
#include "search_window/qt/text_around.h"
#include "search_window/qt/text_view_accessibility.h"

namespace {

// From this many units a pasted text's lines are found off the GUI thread:
// a text of hundreds of MB holds millions of them.
constexpr std::size_t kLinesFoundOffGuiThreadFrom = 1024 * 1024;

} // namespace

TextView::TextView(QWidget* parent) : QAbstractScrollArea(parent)
{
    InstallTextViewAccessibility();
    setFocusPolicy(Qt::StrongFocus);
    // Without this attribute the widget receives no input-method events, so there would be no
    // pre-edit to show.
    setAttribute(Qt::WA_InputMethodEnabled);
    setAcceptDrops(true);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setAcceptDrops(true);
}

TextView::~TextView() = default;

void TextView::SetText(std::u16string text, History history)
{
    // Setting the same text changes nothing: no count, no layout reset and no announcement.
    if (text == Text()) {
        return;
    }
    // A composition in progress is cancelled at the input method before the pre-edit is cleared,
    // so the input method does not keep composing against text that no longer holds it.
    if (!preedit_.text.isEmpty() && hasFocus()) {
        QGuiApplication::inputMethod()->reset();
    }
    preedit_ = PreeditText();
    if (history == History::Forget) {
        // Whatever ResetText hands back goes to ReleaseOffGuiThread rather than being destroyed
        // here.
        ReleaseOffGuiThread(control_.ResetText(std::move(text)));
    } else {
        control_.SetText(std::move(text));
    }
    // Raised on every change, so that a paste requested before it can tell the box has been edited
    // since.
    ++changeCount_;
    LayoutReset();
    viewport()->update();
    AnnounceTextReset(*this);
}

void TextView::SetSelection(std::size_t anchor, std::size_t caret)
{
    control_.SetSelection(anchor, caret);
    CaretMoved();
}

void TextView::SelectAll()
{
    control_.SelectAll();
    CaretMoved();
}

void TextView::MoveCaret(CaretPlace place, bool keepAnchor)
{
    control_.MoveTo(place, keepAnchor);
    CaretMoved();
}

void TextView::CaretMoved()
{
    // Scrolling comes first, so the repaint and the announcements that follow see the new window.
    ScrollToCaret();
    RestartBlink();
    viewport()->update();
    SelectionChanged();
}

void TextView::SelectionChanged()
{
    AnnounceCaretAndSelection(*this);
    if (hasFocus()) {
        QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle | Qt::ImCursorPosition | Qt::ImAnchorPosition |
                                               Qt::ImCurrentSelection | Qt::ImSurroundingText);
    }
}

// ---- Edits ----

void TextView::ApplyEdit(std::size_t start, std::size_t length, std::u16string_view inserted, EditRun run)
{
    // Delete at the end, Backspace at the start: nothing to change.
    if (length == 0 && inserted.empty()) {
        return;
    }
    // Taken before Replace, since the removed units are gone once it runs.
    std::u16string removed = RemovedForAssistiveTechnologies(start, length);
    AfterEdit(control_.Replace(start, length, std::u16string(inserted), run), removed);
}

void TextView::ApplyEditTakingOver(std::size_t start, std::size_t length, std::u16string inserted,
                                   std::optional<LineIndex> insertedLines)
{
    std::u16string removed = RemovedForAssistiveTechnologies(start, length);
    AfterEdit(control_.Replace(start, length, std::move(inserted)), removed, std::move(insertedLines));
}

std::u16string TextView::RemovedForAssistiveTechnologies(std::size_t start, std::size_t length) const
{
    // Copied only when one listens: the bank replaced by a paste may be large.
    if (!QAccessible::isActive()) {
        return {};
    }
    // Clamping start keeps substr from throwing when start lies past the end; the length is cut at
    // the end by substr itself.
    return Text().substr(std::min(start, Text().size()), length);
}

void TextView::AfterEdit(const std::optional<TextChange>& change, const std::u16string& removed,
                         std::optional<LineIndex> insertedLines)
{
    // Replace gave no change, so nothing is counted, laid out or announced.
    if (!change) {
        return;
    }
    ++changeCount_;
    LayoutChanged(*change, std::move(insertedLines));
    ScrollToCaret();
    RestartBlink();
    viewport()->update();
    AnnounceEdit(*this, *change, removed);
    SelectionChanged();
}

void TextView::ApplyHistoryStep(const std::optional<TextChange>& change)
{
    if (!change) {
        return;
    }
    // An undo or redo step is announced as a reset of the text rather than as an edit, and the
    // blink is not restarted.
    ++changeCount_;
    LayoutChanged(*change, std::nullopt);
    ScrollToCaret();
    viewport()->update();
    AnnounceTextReset(*this);
    SelectionChanged();
}

void TextView::InsertText(std::u16string_view text)
{
    // With no selection the length is 0, so the text is inserted at the caret.
    ApplyEdit(SelectionStart(), SelectionEnd() - SelectionStart(), text, EditRun::Alone);
}

void TextView::DeleteSelection()
{
    if (HasSelection()) {
        ApplyEdit(SelectionStart(), SelectionEnd() - SelectionStart(), {}, EditRun::Alone);
    }
}

void TextView::Undo()
{
    ApplyHistoryStep(control_.Undo());
}

void TextView::Redo()
{
    ApplyHistoryStep(control_.Redo());
}

void TextView::Copy() const
{
    if (HasSelection()) {
        QGuiApplication::clipboard()->setMimeData(NewBoxTextData(SelectedText()));
    }
}

void TextView::Cut()
{
    if (HasSelection()) {
        // The selection is copied before it is deleted, while SelectedText still holds it.
        Copy();
        DeleteSelection();
    }
}

void TextView::Paste()
{
    // Start and length are captured now because the clipboard's text arrives later and the
    // selection may have moved by then.
    const std::size_t start = SelectionStart();
    const std::size_t length = SelectionEnd() - start;
    RequestPaste(QClipboard::Clipboard, [this, start, length](std::u16string pasted, std::optional<LineIndex> lines) {
        // A bank pasted over the whole text is taken over, not copied again.
        ApplyEditTakingOver(start, length, std::move(pasted), std::move(lines));
    });
}

void TextView::RequestPaste(QClipboard::Mode mode, PasteInserter insert)
{
    // Each request takes a new number, so the callback can tell whether a later paste has replaced
    // it.
    const quint64 request = ++pasteRequests_;
    const quint64 changeCountAtRequest = changeCount_;
    PasteSource().RequestPasteText(mode, this, [this, request, changeCountAtRequest, insert](std::u16string text) {
        // Where the user pasted is no longer where the text belongs once the
        // box was edited; a later paste replaces this one.
        if (!PasteStillWanted(request, changeCountAtRequest)) {
            return;
        }
        // Only a multi-line box needs a line index; a smaller text gets none, and nullopt is
        // passed in its place.
        if (IsMultiLine() && text.size() >= kLinesFoundOffGuiThreadFrom) {
            FindLinesThenInsert(std::move(text), request, changeCountAtRequest, insert);
        } else {
            insert(std::move(text), std::nullopt);
        }
    });
}

void TextView::FindLinesThenInsert(std::u16string text, quint64 request, quint64 changeCountAtRequest,
                                   PasteInserter insert)
{
    // The text travels by move: to the pool thread, and back with its lines
    // to the GUI thread, where the box takes it if it is still there and
    // still wants it. The box is looked at only on the GUI thread.
    QPointer<TextView> box(this);
    // The pool task never touches the box. Its result goes back through invokeMethod on the
    // application object, so the final lambda runs on the GUI thread, where the QPointer tells
    // whether the box still exists.
    QThreadPool::globalInstance()->start(
        [box, text = std::move(text), request, changeCountAtRequest, insert = std::move(insert)]() mutable {
            LineIndex lines(text);
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [box, text = std::move(text), lines = std::move(lines), request, changeCountAtRequest,
                 insert = std::move(insert)]() mutable {
                    if (box && box->PasteStillWanted(request, changeCountAtRequest)) {
                        insert(std::move(text), std::move(lines));
                    }
                },
                Qt::QueuedConnection);
        });
}

BoxPasteSource& TextView::PasteSource() const
{
    // The toolkit's own source is used unless pasteSource_ is set.
    return pasteSource_ != nullptr ? *pasteSource_ : ToolkitPasteSource();
}

// ---- Caret places ----

std::size_t TextView::NextCaretPosition(std::size_t position) const
{
    return boundaries_.NextGrapheme(Text(), position);
}

std::pair<std::size_t, std::size_t> TextView::WordAround(std::size_t position) const
{
    return boundaries_.WordAround(Text(), position);
}

// ---- Drawing, caret blink, focus ----

void TextView::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    PaintText(painter, event->rect());
}

void TextView::RestartBlink()
{
    // The caret shows at once after every move and toggles every half flash time; a flash time of
    // 0, or losing focus, stops the timer and leaves the caret shown.
    caretShown_ = true;
    const int flashTime = QGuiApplication::styleHints()->cursorFlashTime();
    if (hasFocus() && flashTime > 0) {
        blink_.start(flashTime / 2, this);
    } else {
        blink_.stop();
    }
}

void TextView::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == blink_.timerId()) {
        caretShown_ = !caretShown_;
        // Only the caret's rect, widened by 2 pixels each side, is repainted on each toggle.
        viewport()->update(PositionRect(Caret()).adjusted(-2, 0, 2, 0));
        return;
    }
    if (event->timerId() == autoScroll_.timerId()) {
        AutoScrollTick();
        return;
    }
    if (event->timerId() == tripleClick_.timerId()) {
        // The triple-click timer fires once: when it does, the window for a third click has
        // closed.
        tripleClick_.stop();
        return;
    }
    QAbstractScrollArea::timerEvent(event);
}

void TextView::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    RestartBlink();
    viewport()->update();
    emit GotFocus();
}

void TextView::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    blink_.stop();
    control_.EndTypingRun();
    viewport()->update();
}

void TextView::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // A new font invalidates every layout and row height, so the subclass starts its layout
        // over.
        LayoutReset();
        viewport()->update();
    }
}
