#include "search_window/qt/text_view.h"

#include <QAccessible>
#include <QClipboard>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethod>
#include <QPainter>
#include <QPaintEvent>
#include <QStyleHints>
#include <QTextBoundaryFinder>

#include <algorithm>

#include "platform/shared/surrogates.h"
#include "search_window/qt/box_clipboard.h"
#include "search_window/qt/text_around.h"
#include "search_window/qt/text_view_accessibility.h"

TextView::TextView(QWidget* parent) : QAbstractScrollArea(parent)
{
    InstallTextViewAccessibility();
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setAcceptDrops(true);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setAcceptDrops(true);
}

TextView::~TextView() = default;

void TextView::SetText(std::u16string text)
{
    if (text == Text()) {
        return;
    }
    if (!preedit_.text.isEmpty() && hasFocus()) {
        QGuiApplication::inputMethod()->reset();
    }
    preedit_ = PreeditText();
    text_.ReplaceAll(std::move(text));
    caret_ = 0;
    caretAtRowEnd_ = false;
    anchor_ = 0;
    preferredX_.reset();
    ++changeCount_;
    LayoutReset();
    viewport()->update();
    AnnounceTextReset(*this);
}

std::u16string TextView::SelectedText() const
{
    return Text().substr(SelectionStart(), SelectionEnd() - SelectionStart());
}

std::size_t TextView::Clamped(std::size_t position) const
{
    position = std::min(position, Text().size());
    return SplitsLineBreak(position) ? position + 1 : position;
}

void TextView::SetSelection(std::size_t anchor, std::size_t caret)
{
    anchor_ = Clamped(anchor);
    MoveCaret(caret, true);
}

void TextView::SelectAll()
{
    anchor_ = 0;
    MoveCaret(Text().size(), true);
}

void TextView::MoveCaret(CaretPlace place, bool keepAnchor)
{
    caret_ = Clamped(place.position);
    caretAtRowEnd_ = place.atRowEnd && caret_ == place.position;
    if (!keepAnchor) {
        anchor_ = caret_;
    }
    text_.EndRun();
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
    std::u16string removed = RemovedForAssistiveTechnologies(start, length);
    AfterEdit(text_.Replace(start, length, inserted, run), removed);
}

void TextView::ApplyEditTakingOver(std::size_t start, std::size_t length, std::u16string inserted)
{
    std::u16string removed = RemovedForAssistiveTechnologies(start, length);
    AfterEdit(text_.ReplaceTakingOver(start, length, std::move(inserted)), removed);
}

std::u16string TextView::RemovedForAssistiveTechnologies(std::size_t start, std::size_t length) const
{
    // Copied only when one listens: the bank replaced by a paste may be large.
    if (!QAccessible::isActive()) {
        return {};
    }
    return Text().substr(std::min(start, Text().size()), length);
}

void TextView::AfterEdit(const TextChange& change, const std::u16string& removed)
{
    ++changeCount_;
    LayoutChanged(change);
    caret_ = Clamped(change.start + change.inserted);
    caretAtRowEnd_ = false;
    anchor_ = caret_;
    preferredX_.reset();
    ScrollToCaret();
    RestartBlink();
    viewport()->update();
    AnnounceEdit(*this, change, removed);
    SelectionChanged();
}

void TextView::ApplyHistoryStep(const std::optional<TextChange>& change)
{
    if (!change) {
        return;
    }
    ++changeCount_;
    LayoutChanged(*change);
    caret_ = Clamped(change->start + change->inserted);
    caretAtRowEnd_ = false;
    anchor_ = caret_;
    preferredX_.reset();
    ScrollToCaret();
    viewport()->update();
    AnnounceTextReset(*this);
    SelectionChanged();
}

void TextView::InsertText(std::u16string_view text)
{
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
    ApplyHistoryStep(text_.Undo());
}

void TextView::Redo()
{
    ApplyHistoryStep(text_.Redo());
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
        Copy();
        DeleteSelection();
    }
}

void TextView::Paste()
{
    const std::size_t start = SelectionStart();
    const std::size_t length = SelectionEnd() - start;
    RequestPaste(QClipboard::Clipboard, [this, start, length](std::u16string pasted) {
        // A bank pasted over the whole text is taken over, not copied again.
        ApplyEditTakingOver(start, length, std::move(pasted));
    });
}

void TextView::RequestPaste(QClipboard::Mode mode, std::function<void(std::u16string)> insert)
{
    const quint64 request = ++pasteRequests_;
    const quint64 changeCountAtRequest = changeCount_;
    PasteSource().RequestPasteText(mode, this, [this, request, changeCountAtRequest, insert](std::u16string text) {
        // Where the user pasted is no longer where the text belongs once the
        // box was edited; a later paste replaces this one.
        if (request == pasteRequests_ && changeCount_ == changeCountAtRequest) {
            insert(std::move(text));
        }
    });
}

BoxPasteSource& TextView::PasteSource() const
{
    return pasteSource_ != nullptr ? *pasteSource_ : ToolkitPasteSource();
}

// ---- Caret places ----

std::size_t TextView::NextCaretPosition(std::size_t position) const
{
    const std::u16string& text = Text();
    if (position >= text.size()) {
        return text.size();
    }
    const std::size_t end = StretchAround(text.size(), position).to;
    QTextBoundaryFinder finder = FinderOver(QTextBoundaryFinder::Grapheme, text, {position, end});
    const qsizetype next = finder.toNextBoundary();
    return next <= 0 ? end : position + static_cast<std::size_t>(next);
}

std::size_t TextView::PreviousCaretPosition(std::size_t position) const
{
    const std::u16string& text = Text();
    position = std::min(position, text.size());
    if (position == 0) {
        return 0;
    }
    const std::size_t start = StretchAround(text.size(), position).from;
    QTextBoundaryFinder finder = FinderOver(QTextBoundaryFinder::Grapheme, text, {start, position});
    finder.toEnd();
    const qsizetype previous = finder.toPreviousBoundary();
    return previous < 0 ? start : start + static_cast<std::size_t>(previous);
}

std::size_t TextView::NextWordStart(std::size_t position) const
{
    const std::u16string& text = Text();
    position = std::min(position, text.size());
    const std::size_t end = StretchAround(text.size(), position).to;
    QTextBoundaryFinder finder = FinderOver(QTextBoundaryFinder::Word, text, {position, end});
    for (qsizetype next = finder.toNextBoundary(); next > 0; next = finder.toNextBoundary()) {
        if (finder.boundaryReasons().testFlag(QTextBoundaryFinder::StartOfItem)) {
            return position + static_cast<std::size_t>(next);
        }
    }
    return end;
}

std::size_t TextView::PreviousWordStart(std::size_t position) const
{
    const std::u16string& text = Text();
    position = std::min(position, text.size());
    const std::size_t start = StretchAround(text.size(), position).from;
    QTextBoundaryFinder finder = FinderOver(QTextBoundaryFinder::Word, text, {start, position});
    finder.toEnd();
    for (qsizetype previous = finder.toPreviousBoundary(); previous >= 0; previous = finder.toPreviousBoundary()) {
        if (finder.boundaryReasons().testFlag(QTextBoundaryFinder::StartOfItem) || previous == 0) {
            return start + static_cast<std::size_t>(previous);
        }
    }
    return start;
}

std::pair<std::size_t, std::size_t> TextView::WordAround(std::size_t position) const
{
    const std::u16string& text = Text();
    position = std::min(position, text.size());
    const auto [start, end] = StretchAround(text.size(), position);
    QTextBoundaryFinder finder = FinderOver(QTextBoundaryFinder::Word, text, {start, end});
    finder.setPosition(static_cast<qsizetype>(position - start));
    // A click at the end of a word takes that word.
    if (finder.isAtBoundary() && finder.boundaryReasons().testFlag(QTextBoundaryFinder::EndOfItem) &&
        !finder.boundaryReasons().testFlag(QTextBoundaryFinder::StartOfItem)) {
        finder.toPreviousBoundary();
    } else if (!finder.isAtBoundary()) {
        finder.toPreviousBoundary();
    }
    const qsizetype wordStart = std::max<qsizetype>(finder.position(), 0);
    const qsizetype wordEnd = finder.toNextBoundary();
    return {start + static_cast<std::size_t>(wordStart),
            wordEnd < 0 ? end : start + static_cast<std::size_t>(wordEnd)};
}

std::size_t TextView::BackspaceLength(std::size_t position) const
{
    const std::u16string& text = Text();
    if (position >= 2 && ((text[position - 2] == u'\r' && text[position - 1] == u'\n') ||
                          (IsHighSurrogate(text[position - 2]) && IsLowSurrogate(text[position - 1])))) {
        return 2;
    }
    return position > 0 ? 1 : 0;
}

// ---- Drawing, caret blink, focus ----

void TextView::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    PaintText(painter, event->rect());
}

void TextView::RestartBlink()
{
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
        viewport()->update(PositionRect(Caret()).adjusted(-2, 0, 2, 0));
        return;
    }
    if (event->timerId() == autoScroll_.timerId()) {
        AutoScrollTick();
        return;
    }
    if (event->timerId() == tripleClick_.timerId()) {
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
    text_.EndRun();
    viewport()->update();
}

void TextView::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        LayoutReset();
        viewport()->update();
    }
}
