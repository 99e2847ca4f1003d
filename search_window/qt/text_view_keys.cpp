// The boxes' keyboard and input methods: moving and selecting with the
// usual keys, editing keys and shortcuts, typed text, and the pre-edit and
// commit of an input method (Chinese and other composed scripts).
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QTextCharFormat>

#include <algorithm>
#include <array>
#include <optional>

#include "search_window/qt/qt_text.h"
#include "search_window/qt/text_around.h"
#include "search_window/qt/text_view.h"

namespace {

bool IsTypedText(const QKeyEvent* event)
{
    const QString text = event->text();
    if (text.isEmpty() || !text.front().isPrint()) {
        return false;
    }
    // Ctrl with a letter is a shortcut, never text; AltGr (Ctrl+Alt on some
    // keyboards) does type.
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    return !modifiers.testFlag(Qt::ControlModifier) || modifiers.testFlag(Qt::AltModifier);
}

// Redo on every desktop, whatever the desktop's own key for it.
bool IsCtrlY(const QKeyEvent* event)
{
    return event->key() == Qt::Key_Y && event->modifiers() == Qt::ControlModifier;
}

// Tab moves the focus, so a tab goes into the bank with Ctrl+Tab, as in
// the usual editors' text boxes; the keyword box takes none from the keys.
bool IsTabToType(const QKeyEvent* event, bool multiLine)
{
    return multiLine && event->key() == Qt::Key_Tab && event->modifiers() == Qt::ControlModifier;
}

// The deletion a key asks for, if any; word deletions before the plain ones,
// as the platform binds them to the same key with a modifier.
std::optional<TextControl::Deletion> DeletionOf(const QKeyEvent* event)
{
    if (event->matches(QKeySequence::DeleteStartOfWord)) {
        return TextControl::Deletion::WordBefore;
    }
    if (event->matches(QKeySequence::DeleteEndOfWord)) {
        return TextControl::Deletion::WordAfter;
    }
    if (event->matches(QKeySequence::Delete)) {
        return TextControl::Deletion::Delete;
    }
    if (event->key() == Qt::Key_Backspace) {
        return TextControl::Deletion::Backspace;
    }
    return std::nullopt;
}

constexpr std::array kEditingKeys = {
    QKeySequence::Copy,          QKeySequence::Cut,          QKeySequence::Paste,
    QKeySequence::Undo,          QKeySequence::Redo,         QKeySequence::SelectAll,
    QKeySequence::Delete,        QKeySequence::Backspace,    QKeySequence::DeleteStartOfWord,
    QKeySequence::DeleteEndOfWord,
};

} // namespace

bool TextView::event(QEvent* event)
{
    // The box's own editing keys win over any shortcut of the window.
    if (event->type() == QEvent::ShortcutOverride && IsEditingShortcut(static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return QAbstractScrollArea::event(event);
}

bool TextView::IsEditingShortcut(QKeyEvent* event) const
{
    if (IsTypedText(event) || IsCtrlY(event) || IsTabToType(event, IsMultiLine())) {
        return true;
    }
    return std::any_of(kEditingKeys.begin(), kEditingKeys.end(),
                       [event](QKeySequence::StandardKey key) { return event->matches(key); });
}

void TextView::keyPressEvent(QKeyEvent* event)
{
    if (HandleEditKey(event) || HandleMoveKey(event)) {
        event->accept();
        return;
    }
    if (IsTypedText(event)) {
        ApplyEdit(SelectionStart(), SelectionEnd() - SelectionStart(), ViewOf(event->text()), EditRun::Typing);
        event->accept();
        return;
    }
    // Everything else (Escape, Ctrl+Tab in the keyword box) goes to the window.
    event->ignore();
}

bool TextView::HandleEditKey(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy)) {
        Copy();
    } else if (event->matches(QKeySequence::Cut)) {
        Cut();
    } else if (event->matches(QKeySequence::Paste)) {
        Paste();
    } else if (event->matches(QKeySequence::Undo)) {
        Undo();
    } else if (event->matches(QKeySequence::Redo) || IsCtrlY(event)) {
        Redo();
    } else if (event->matches(QKeySequence::SelectAll)) {
        SelectAll();
    } else if (const std::optional<TextControl::Deletion> deletion = DeletionOf(event)) {
        // The control says what the key takes; the view removes it itself, so
        // that assistive technologies hear what went.
        const TextControl::DeletionSpan span = control_.SpanOf(*deletion);
        ApplyEdit(span.start, span.length, {}, span.run);
    } else if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && IsMultiLine()) {
        // A line break the user types is the bank's own: CR LF.
        ApplyEdit(SelectionStart(), SelectionEnd() - SelectionStart(), u"\r\n", EditRun::Typing);
    } else if (IsTabToType(event, IsMultiLine())) {
        ApplyEdit(SelectionStart(), SelectionEnd() - SelectionStart(), u"\t", EditRun::Typing);
    } else {
        return false;
    }
    return true;
}

bool TextView::HandleMoveKey(QKeyEvent* event)
{
    struct Move {
        QKeySequence::StandardKey moveKey;
        QKeySequence::StandardKey selectKey;
    };
    const auto matches = [event](const Move& move, bool& select) {
        select = event->matches(move.selectKey);
        return select || event->matches(move.moveKey);
    };
    bool select = false;
    using CaretMove = TextControl::CaretMove;
    std::optional<CaretMove> move;
    if (matches({QKeySequence::MoveToNextChar, QKeySequence::SelectNextChar}, select)) {
        move = CaretMove::NextCharacter;
    } else if (matches({QKeySequence::MoveToPreviousChar, QKeySequence::SelectPreviousChar}, select)) {
        move = CaretMove::PreviousCharacter;
    } else if (matches({QKeySequence::MoveToNextWord, QKeySequence::SelectNextWord}, select)) {
        move = CaretMove::NextWord;
    } else if (matches({QKeySequence::MoveToPreviousWord, QKeySequence::SelectPreviousWord}, select)) {
        move = CaretMove::PreviousWord;
    } else if (matches({QKeySequence::MoveToStartOfLine, QKeySequence::SelectStartOfLine}, select)) {
        move = CaretMove::RowStart;
    } else if (matches({QKeySequence::MoveToEndOfLine, QKeySequence::SelectEndOfLine}, select)) {
        move = CaretMove::RowEnd;
    } else if (matches({QKeySequence::MoveToStartOfDocument, QKeySequence::SelectStartOfDocument}, select)) {
        move = CaretMove::TextStart;
    } else if (matches({QKeySequence::MoveToEndOfDocument, QKeySequence::SelectEndOfDocument}, select)) {
        move = CaretMove::TextEnd;
    }
    if (move) {
        control_.Move(*move, select);
        CaretMoved();
        return true;
    }
    int rows = 0;
    if (matches({QKeySequence::MoveToNextLine, QKeySequence::SelectNextLine}, select)) {
        rows = 1;
    } else if (matches({QKeySequence::MoveToPreviousLine, QKeySequence::SelectPreviousLine}, select)) {
        rows = -1;
    } else if (matches({QKeySequence::MoveToNextPage, QKeySequence::SelectNextPage}, select)) {
        rows = RowsPerPage();
    } else if (matches({QKeySequence::MoveToPreviousPage, QKeySequence::SelectPreviousPage}, select)) {
        rows = -RowsPerPage();
    } else {
        return false;
    }
    if (!control_.MoveRows(rows, select)) {
        return false;
    }
    // A page moves the view with the caret.
    if (std::abs(rows) > 1) {
        ScrollRows(rows);
    }
    CaretMoved();
    return true;
}

// ---- Input methods ----

void TextView::inputMethodEvent(QInputMethodEvent* event)
{
    const bool commits = !event->commitString().isEmpty() || event->replacementLength() > 0;
    if (commits) {
        CommitInputMethodText(event);
    } else if (!event->preeditString().isEmpty() && HasSelection()) {
        // Composing replaces the selection, as typing does.
        ApplyEdit(SelectionStart(), SelectionEnd() - SelectionStart(), {}, EditRun::Alone);
    }
    preedit_ =
        PreeditText{CaretPosition(), event->preeditString(), static_cast<int>(event->preeditString().size()), {}};
    for (const QInputMethodEvent::Attribute& attribute : event->attributes()) {
        if (attribute.type == QInputMethodEvent::Cursor) {
            preedit_.caret = attribute.start;
        } else if (attribute.type == QInputMethodEvent::TextFormat) {
            const QTextCharFormat format = attribute.value.value<QTextFormat>().toCharFormat();
            if (format.isValid()) {
                preedit_.formats.append({attribute.start, attribute.length, format});
            }
        } else if (attribute.type == QInputMethodEvent::Selection && preedit_.text.isEmpty()) {
            const std::size_t start = static_cast<std::size_t>(std::max(attribute.start, 0));
            SetSelection(start, start + static_cast<std::size_t>(std::max(attribute.length, 0)));
            preedit_.position = CaretPosition();
        }
    }
    LayoutsStale();
    ScrollToCaret();
    viewport()->update();
    // The caret moved within the pre-edit text: the input method puts its
    // candidate list by the caret's new place.
    SelectionChanged();
    event->accept();
}

// As a stock text box does before the caret moves away: the input method
// commits what it composes, where it stands; one that does not (fcitx5
// keeps composing) is reset, and the composition is gone from the box too.
void TextView::EndComposition()
{
    if (preedit_.text.isEmpty()) {
        return;
    }
    QGuiApplication::inputMethod()->commit();
    if (preedit_.text.isEmpty()) {
        return;
    }
    QGuiApplication::inputMethod()->reset();
    preedit_ = PreeditText();
    LayoutsStale();
    viewport()->update();
}

// The committed text replaces the selection, or the stretch the input method
// names relative to the caret.
void TextView::CommitInputMethodText(const QInputMethodEvent* event)
{
    std::size_t start = SelectionStart();
    std::size_t length = SelectionEnd() - start;
    if (!HasSelection() && (event->replacementStart() != 0 || event->replacementLength() > 0)) {
        const qsizetype from = static_cast<qsizetype>(CaretPosition()) + event->replacementStart();
        start = static_cast<std::size_t>(std::clamp<qsizetype>(from, 0, static_cast<qsizetype>(Text().size())));
        length = std::min(static_cast<std::size_t>(std::max(event->replacementLength(), 0)), Text().size() - start);
    }
    ApplyEdit(start, length, ViewOf(event->commitString()), EditRun::Typing);
}

std::pair<std::size_t, std::size_t> TextView::SurroundingRange() const
{
    const std::size_t caret = CaretPosition();
    const auto [lineStart, lineEnd] = LineAround(caret);
    const TextStretch around = StretchAround(Text().size(), caret);
    return {std::max(lineStart, around.from), std::min(lineEnd, around.to)};
}

QVariant TextView::inputMethodQuery(Qt::InputMethodQuery query) const
{
    auto* self = const_cast<TextView*>(this);
    const auto [from, to] = SurroundingRange();
    const auto inSurrounding = [from = from, to = to](std::size_t position) {
        return static_cast<int>(std::clamp(position, from, to) - from);
    };
    const auto textBetween = [this](std::size_t start, std::size_t end) {
        return ToQString(std::u16string_view(Text()).substr(start, end - start));
    };
    switch (query) {
    case Qt::ImEnabled:
        return isEnabled();
    case Qt::ImReadOnly:
        return false;
    case Qt::ImHints:
        return static_cast<int>(IsMultiLine() ? Qt::ImhMultiLine : Qt::ImhNone);
    case Qt::ImFont:
        return font();
    // In the box's coordinates, as the toolkit maps them to the screen.
    case Qt::ImCursorRectangle:
        return self->PositionRect(Caret()).translated(viewport()->pos());
    case Qt::ImAnchorRectangle:
        return self->PositionRect(AnchorPosition()).translated(viewport()->pos());
    case Qt::ImAbsolutePosition:
        return static_cast<qlonglong>(CaretPosition());
    case Qt::ImCursorPosition:
        return inSurrounding(CaretPosition());
    case Qt::ImAnchorPosition:
        return inSurrounding(AnchorPosition());
    case Qt::ImSurroundingText:
        return textBetween(from, to);
    case Qt::ImTextBeforeCursor:
        return textBetween(from, std::max(from, CaretPosition()));
    case Qt::ImTextAfterCursor:
        return textBetween(std::min(CaretPosition(), to), to);
    case Qt::ImCurrentSelection:
        return textBetween(std::clamp(SelectionStart(), from, to), std::clamp(SelectionEnd(), from, to));
    default:
        return QAbstractScrollArea::inputMethodQuery(query);
    }
}
