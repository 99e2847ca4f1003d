// The boxes and the mouse: selecting by press and drag, by double click
// (a word) and triple click (a line), scrolling while a selection is dragged
// past the edge, the X11 selection on the middle button, dragging selected
// text to another place or box, dropping text, and the context menu.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDrag>
#include <QDropEvent>
#include <QInputMethod>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>

#include "search_window/qt/box_clipboard.h"
#include "search_window/qt/text_view.h"

namespace {

constexpr int kAutoScrollIntervalMs = 50;

QString WithShortcut(const QString& text, QKeySequence::StandardKey key)
{
    const QString shortcut = QKeySequence(key).toString(QKeySequence::NativeText);
    return shortcut.isEmpty() ? text : text + u'\t' + shortcut;
}

} // namespace

void TextView::mousePressEvent(QMouseEvent* event)
{
    EndComposition();
    const QPoint point = event->position().toPoint();
    if (event->button() == Qt::MiddleButton) {
        PasteFromSelectionClipboard(point);
        return;
    }
    if (event->button() != Qt::LeftButton) {
        return;
    }
    const CaretPlace place = PlaceAt(point);
    const std::size_t position = place.position;
    const bool extend = event->modifiers().testFlag(Qt::ShiftModifier);
    lastMousePoint_ = point;
    if (tripleClick_.isActive() && (point - tripleClickPoint_).manhattanLength() < QApplication::startDragDistance()) {
        tripleClick_.stop();
        selectionUnit_ = SelectionUnit::Line;
        pressedRange_ = LineAround(position);
        selecting_ = true;
        SetSelection(pressedRange_.first, pressedRange_.second);
        return;
    }
    if (!extend && HasSelection() && position >= SelectionStart() && position < SelectionEnd()) {
        dragPressPoint_ = point;
        return;
    }
    selectionUnit_ = SelectionUnit::Character;
    pressedRange_ = {extend ? AnchorPosition() : position, extend ? AnchorPosition() : position};
    selecting_ = true;
    MoveCaret(place, extend);
}

void TextView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        return;
    }
    const QPoint point = event->position().toPoint();
    selectionUnit_ = SelectionUnit::Word;
    pressedRange_ = WordAround(PositionAt(point));
    selecting_ = true;
    dragPressPoint_.reset();
    SetSelection(pressedRange_.first, pressedRange_.second);
    tripleClickPoint_ = point;
    tripleClick_.start(QApplication::doubleClickInterval(), this);
}

void TextView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    lastMousePoint_ = point;
    if (dragPressPoint_) {
        if ((point - *dragPressPoint_).manhattanLength() >= QApplication::startDragDistance()) {
            dragPressPoint_.reset();
            StartDrag();
        }
        return;
    }
    if (!selecting_ || !event->buttons().testFlag(Qt::LeftButton)) {
        return;
    }
    ExtendMouseSelection(PositionAt(point));
    // Past the edge, the selection goes on growing while the mouse rests.
    if (viewport()->rect().contains(point)) {
        autoScroll_.stop();
    } else if (!autoScroll_.isActive()) {
        autoScroll_.start(kAutoScrollIntervalMs, this);
    }
}

void TextView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        return;
    }
    autoScroll_.stop();
    if (dragPressPoint_) {
        // A click inside the selection that started no drag places the caret.
        MoveCaret(PlaceAt(*dragPressPoint_), false);
        dragPressPoint_.reset();
    }
    if (selecting_ && HasSelection()) {
        CopyToSelectionClipboard();
    }
    selecting_ = false;
}

void TextView::AutoScrollTick()
{
    if (!selecting_) {
        autoScroll_.stop();
        return;
    }
    ExtendMouseSelection(PositionAt(lastMousePoint_));
}

// The selection runs from the unit pressed on to the unit under the mouse,
// whole words or lines after a double or triple click.
void TextView::ExtendMouseSelection(std::size_t position)
{
    std::pair<std::size_t, std::size_t> under{position, position};
    if (selectionUnit_ == SelectionUnit::Word) {
        under = WordAround(position);
    } else if (selectionUnit_ == SelectionUnit::Line) {
        under = LineAround(position);
    }
    if (under.first < pressedRange_.first) {
        SetSelection(pressedRange_.second, under.first);
    } else {
        SetSelection(pressedRange_.first, std::max(under.second, pressedRange_.second));
    }
}

void TextView::CopyToSelectionClipboard() const
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard->supportsSelection()) {
        clipboard->setMimeData(NewBoxTextData(SelectedText()), QClipboard::Selection);
    }
}

void TextView::PasteFromSelectionClipboard(QPoint at)
{
    if (!QGuiApplication::clipboard()->supportsSelection()) {
        return;
    }
    const std::size_t position = PositionAt(at);
    RequestPaste(QClipboard::Selection, [this, position](std::u16string text, std::optional<LineIndex> lines) {
        ApplyEditTakingOver(position, 0, std::move(text), std::move(lines));
    });
}

// ---- Drag and drop ----

void TextView::StartDrag()
{
    draggedRange_ = {SelectionStart(), SelectionEnd()};
    movedWithinBox_ = false;
    QPointer<QDrag> drag = new QDrag(this);
    drag->setMimeData(NewBoxTextData(SelectedText()));
    const Qt::DropAction action = drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
    // Moved to another box or application: the text leaves this one.
    if (action == Qt::MoveAction && !movedWithinBox_ && draggedRange_.second <= Text().size()) {
        ApplyEdit(draggedRange_.first, draggedRange_.second - draggedRange_.first, {}, EditRun::Alone);
    }
    if (drag) {
        drag->deleteLater();
    }
}

void TextView::dragEnterEvent(QDragEnterEvent* event)
{
    if (manualDrop_ || OffersBoxText(event->mimeData())) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void TextView::dragMoveEvent(QDragMoveEvent* event)
{
    if (manualDrop_) {
        event->acceptProposedAction();
        return;
    }
    dropCaret_ = PositionAt(event->position().toPoint());
    viewport()->update();
    event->acceptProposedAction();
}

void TextView::dragLeaveEvent(QDragLeaveEvent* event)
{
    dropCaret_.reset();
    viewport()->update();
    event->accept();
}

void TextView::dropEvent(QDropEvent* event)
{
    dropCaret_.reset();
    viewport()->update();
    if (manualDrop_) {
        // Nothing goes in, so text dragged from another box must stay there.
        event->setDropAction(Qt::CopyAction);
        event->accept();
        emit OLEDragDrop(event->mimeData());
        return;
    }
    DropText(event);
}

void TextView::DropText(QDropEvent* event)
{
    const std::optional<std::u16string> text = BoxTextOf(event->mimeData());
    if (!text) {
        event->ignore();
        return;
    }
    const std::size_t position = PositionAt(event->position().toPoint());
    const auto [from, to] = draggedRange_;
    const bool moveWithin = event->source() == this && event->dropAction() == Qt::MoveAction;
    if (event->source() == this && position >= from && position <= to) {
        // Dropped onto itself: nothing moves.
        event->setDropAction(Qt::IgnoreAction);
        event->accept();
        return;
    }
    ApplyEdit(position, 0, *text, EditRun::Alone);
    std::size_t insertedAt = position;
    if (moveWithin) {
        const std::size_t shift = position < from ? text->size() : 0;
        ApplyEdit(from + shift, to - from, {}, EditRun::Alone);
        insertedAt = position < from ? position : position - (to - from);
        movedWithinBox_ = true;
    }
    SetSelection(insertedAt, insertedAt + text->size());
    setFocus(Qt::MouseFocusReason);
    event->acceptProposedAction();
}

// ---- Context menu ----

std::unique_ptr<QMenu> TextView::CreateContextMenu()
{
    auto menu = std::make_unique<QMenu>(this);
    const auto add = [&](const QString& text, QKeySequence::StandardKey key, bool enabled, auto action) {
        QAction* item = menu->addAction(WithShortcut(text, key), this, action);
        item->setEnabled(enabled);
        return item;
    };
    const bool hasText = !Text().empty();
    // The words and access keys of a Windows edit box's own menu, as the
    // rest of the window speaks Chinese.
    add(QStringLiteral("撤消(&U)"), QKeySequence::Undo, CanUndo(), [this] { Undo(); });
    add(QStringLiteral("重做(&R)"), QKeySequence::Redo, CanRedo(), [this] { Redo(); });
    menu->addSeparator();
    add(QStringLiteral("剪切(&T)"), QKeySequence::Cut, HasSelection(), [this] { Cut(); });
    add(QStringLiteral("复制(&C)"), QKeySequence::Copy, HasSelection(), [this] { Copy(); });
    QAction* paste = add(QStringLiteral("粘贴(&P)"), QKeySequence::Paste, false, [this] { Paste(); });
    // Enabled once the clipboard is known to offer text, which a slow owner
    // may tell only while the menu is open.
    PasteSource().RequestOffersText(paste, [paste](bool offersText) { paste->setEnabled(offersText); });
    add(QStringLiteral("删除(&D)"), QKeySequence::UnknownKey, HasSelection(), [this] { DeleteSelection(); });
    menu->addSeparator();
    add(QStringLiteral("全选(&A)"), QKeySequence::SelectAll, hasText, [this] { SelectAll(); });
    return menu;
}

void TextView::contextMenuEvent(QContextMenuEvent* event)
{
    const std::unique_ptr<QMenu> menu = CreateContextMenu();
    menu->exec(event->globalPos());
}
