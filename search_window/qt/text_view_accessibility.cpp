/*
 * Exposes each TextView to Qt's accessibility framework through a wrapper that answers text and
 * editable-text queries from the box's own UTF-16 text, and sends the events that report resets,
 * edits, caret moves and selections. The wrapper holds no state beyond its widget, so each answer
 * reads the box as it is now. Edits from a client go through SetSelection, then DeleteSelection or
 * InsertText, the box's own editing methods. Offsets from a client are clamped to the text before
 * use, and the announce functions return at once when no assistive client is active.
 */
#include "search_window/qt/text_view_accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <climits>

#include "search_window/qt/qt_text.h"
#include "search_window/qt/text_around.h"
#include "search_window/qt/text_view.h"

namespace {

// Qt's accessibility API counts in int, so a position past INT_MAX is reported as INT_MAX instead
// of wrapping to a negative number.
int AsOffset(std::size_t position)
{
    return static_cast<int>(std::min<std::size_t>(position, INT_MAX));
}

class TextViewAccessible final : public QAccessibleWidget,
                                 public QAccessibleTextInterface,
                                 public QAccessibleEditableTextInterface {
public:
    explicit TextViewAccessible(TextView* box) : QAccessibleWidget(box, QAccessible::EditableText) {}

    // Hands out the text and editable-text interfaces as this same object, so a client casting to
    // either reaches the methods below; other interface types fall back to the widget's.
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        if (type == QAccessible::EditableTextInterface) {
            return static_cast<QAccessibleEditableTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text type) const override
    {
        return type == QAccessible::Value ? ToQString(Box().Text()) : QAccessibleWidget::text(type);
    }

    // A new value is set by selecting all and inserting over it, one replacement through the box's
    // editing rather than SetText; other text types go to the widget.
    void setText(QAccessible::Text type, const QString& text) override
    {
        if (type != QAccessible::Value) {
            return QAccessibleWidget::setText(type, text);
        }
        Box().SelectAll();
        Box().InsertText(ViewOf(text));
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = true;
        state.selectableText = true;
        state.multiLine = Box().IsMultiLine();
        return state;
    }

    // ---- Text ----

    int characterCount() const override { return AsOffset(Box().Text().size()); }
    QString text(int start, int end) const override { return Between(Start(start), Start(end)); }
    int cursorPosition() const override { return AsOffset(Box().CaretPosition()); }
    void setCursorPosition(int position) override { Box().SetSelection(Start(position), Start(position)); }
    int selectionCount() const override { return Box().HasSelection() ? 1 : 0; }
    // Only index 0 exists; any other index, or no selection, reports the empty range 0 to 0.
    void selection(int index, int* start, int* end) const override
    {
        const bool any = index == 0 && Box().HasSelection();
        *start = any ? AsOffset(Box().SelectionStart()) : 0;
        *end = any ? AsOffset(Box().SelectionEnd()) : 0;
    }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    // Collapses the selection onto the caret, which stays where it is.
    void removeSelection(int /*index*/) override { setCursorPosition(cursorPosition()); }
    void setSelection(int /*index*/, int start, int end) override { Box().SetSelection(Start(start), Start(end)); }

    // A character's rectangle runs from its caret rectangle to just before the next caret's left
    // edge when both share a row; otherwise the caret rectangle alone is returned. Example: caret
    // at x 10 and next caret at x 17 on the same top give a right edge of 16.
    QRect characterRect(int offset) const override
    {
        QRect rect = Box().PositionRect(Start(offset));
        const QRect next = Box().PositionRect(Start(offset) + 1);
        if (next.top() == rect.top() && next.left() > rect.left()) {
            rect.setRight(next.left() - 1);
        }
        rect.moveTopLeft(Box().viewport()->mapToGlobal(rect.topLeft()));
        return rect;
    }

    int offsetAtPoint(const QPoint& point) const override
    {
        const QPoint local = Box().viewport()->mapFromGlobal(point);
        // A point outside the viewport gets -1, the API's value for no character.
        return Box().viewport()->rect().contains(local) ? AsOffset(Box().PositionAt(local)) : -1;
    }

    // The caret is placed at the end first, then at the start, so it finishes at the start of the
    // substring.
    void scrollToSubstring(int start, int end) override
    {
        setCursorPosition(end);
        setCursorPosition(start);
    }

    // No formatting is exposed: one empty attribute run covers the whole text.
    QString attributes(int /*offset*/, int* start, int* end) const override
    {
        *start = 0;
        *end = characterCount();
        return QString();
    }

    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override
    {
        return Report(UnitAt(Start(offset), type), start, end);
    }

    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override
    {
        const auto at = UnitAt(Start(offset), type);
        // Nothing comes before the first unit, so it reports the empty range at 0; otherwise the
        // unit holding the unit just before this one's start.
        if (at.first == 0) {
            return Report({0, 0}, start, end);
        }
        return Report(UnitAt(at.first - 1, type), start, end);
    }

    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override
    {
        const auto at = UnitAt(Start(offset), type);
        // Past the last unit it reports the empty range at the text's end.
        if (at.second >= Box().Text().size()) {
            return Report({Box().Text().size(), Box().Text().size()}, start, end);
        }
        return Report(UnitAt(at.second, type), start, end);
    }

    // ---- Editing ----

    void deleteText(int start, int end) override
    {
        Box().SetSelection(Start(start), Start(end));
        Box().DeleteSelection();
    }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int start, int end, const QString& text) override
    {
        Box().SetSelection(Start(start), Start(end));
        Box().InsertText(ViewOf(text));
    }

private:
    TextView& Box() const { return *static_cast<TextView*>(widget()); }
    std::size_t Start(int offset) const
    {
        // Negative offsets become 0 and offsets past the end become the text's size: -3 gives 0,
        // and 50 in a 10-unit text gives 10.
        return std::min(static_cast<std::size_t>(std::max(offset, 0)), Box().Text().size());
    }
    QString Between(std::size_t start, std::size_t end) const
    {
        // An empty or reversed range gives an empty string, so text(7, 3) returns nothing.
        return end <= start ? QString() : ToQString(std::u16string_view(Box().Text()).substr(start, end - start));
    }
    QString Report(std::pair<std::size_t, std::size_t> range, int* start, int* end) const
    {
        *start = AsOffset(range.first);
        *end = AsOffset(range.second);
        return Between(range.first, range.second);
    }

    // The character, word, sentence or line that holds `position`.
    std::pair<std::size_t, std::size_t> UnitAt(std::size_t position, QAccessible::TextBoundaryType type) const
    {
        const std::u16string& text = Box().Text();
        switch (type) {
        case QAccessible::NoBoundary:
            return {0, text.size()};
        case QAccessible::LineBoundary:
        case QAccessible::ParagraphBoundary: {
            // A line with the line break that ends it.
            const auto line = Box().LineAround(position);
            const std::size_t next = line.second < text.size() ? Box().LineAround(line.second + 2).first : line.second;
            return {line.first, std::max(next, line.second)};
        }
        default:
            break;
        }
        const auto finderType = type == QAccessible::CharBoundary   ? QTextBoundaryFinder::Grapheme
                                : type == QAccessible::WordBoundary ? QTextBoundaryFinder::Word
                                                                    : QTextBoundaryFinder::Sentence;
        // The finder sees only a stretch around the position, so its offsets are relative to
        // `from` and are shifted back; a missing previous boundary clamps to `from` and a missing
        // next one gives `to`.
        const auto [from, to] = StretchAround(text.size(), position);
        QTextBoundaryFinder finder = FinderOver(finderType, text, {from, to});
        finder.setPosition(static_cast<qsizetype>(position - from));
        // A position already on a boundary starts the unit there; otherwise the unit starts at the
        // boundary before it.
        const qsizetype start = finder.isAtBoundary() ? finder.position() : finder.toPreviousBoundary();
        const qsizetype end = finder.toNextBoundary();
        return {from + static_cast<std::size_t>(std::max<qsizetype>(start, 0)),
                end < 0 ? to : from + static_cast<std::size_t>(end)};
    }
};

QAccessibleInterface* TextViewAccessibleFactory(const QString& /*className*/, QObject* object)
{
    // Other objects get null, so Qt asks its other factories.
    if (auto* box = qobject_cast<TextView*>(object)) {
        return new TextViewAccessible(box);
    }
    return nullptr;
}

} // namespace

void InstallTextViewAccessibility()
{
    // The static local is initialized once even across threads, so the factory is installed once
    // per process however often this is called.
    static const bool installed = [] {
        QAccessible::installFactory(&TextViewAccessibleFactory);
        return true;
    }();
    (void)installed;
}

void AnnounceTextReset(TextView& box)
{
    if (!QAccessible::isActive()) {
        return;
    }
    // A reset is reported as the whole new text inserted at 0, with no old text.
    QAccessibleTextUpdateEvent event(&box, 0, QString(), ToQString(box.Text()));
    QAccessible::updateAccessibility(&event);
}

void AnnounceEdit(TextView& box, const TextChange& change, const std::u16string& removed)
{
    if (!QAccessible::isActive()) {
        return;
    }
    // The removed text comes from the caller because the box no longer holds it, and its removal
    // is reported before the insertion.
    if (!removed.empty()) {
        QAccessibleTextRemoveEvent event(&box, AsOffset(change.start), ToQString(removed));
        QAccessible::updateAccessibility(&event);
    }
    if (change.inserted > 0) {
        // The inserted units are read back from the box, so this must run after the edit is
        // applied.
        const std::u16string_view inserted = std::u16string_view(box.Text()).substr(change.start, change.inserted);
        QAccessibleTextInsertEvent event(&box, AsOffset(change.start), ToQString(inserted));
        QAccessible::updateAccessibility(&event);
    }
}

void AnnounceCaretAndSelection(TextView& box)
{
    if (!QAccessible::isActive()) {
        return;
    }
    QAccessibleTextCursorEvent caret(&box, AsOffset(box.CaretPosition()));
    QAccessible::updateAccessibility(&caret);
    // The caret event is always sent; a selection event only when something is selected.
    if (box.HasSelection()) {
        QAccessibleTextSelectionEvent selection(&box, AsOffset(box.SelectionStart()), AsOffset(box.SelectionEnd()));
        QAccessible::updateAccessibility(&selection);
    }
}
