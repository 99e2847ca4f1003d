#include "search_window/qt/multi_line_text_box.h"

#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QTextDocument>

#include "search_window/line_breaks.h"
#include "search_window/qt/qt_text.h"

MultiLineTextBox::MultiLineTextBox(QWidget* parent)
    : QPlainTextEdit(parent)
{
    // Any change of the document that SetText did not make is an edit of the
    // view: typing, pasting, undo, a drop the toolkit inserted.
    connect(document(), &QTextDocument::contentsChanged, this, &MultiLineTextBox::OnViewChanged);
}

const QString& MultiLineTextBox::Text() const
{
    if (viewEdited_) {
        text_ = ToQString(FromViewText(ViewOf(document()->toRawText())));
        viewEdited_ = false;
    }
    return text_;
}

void MultiLineTextBox::SetText(const QString& text)
{
    if (!viewEdited_ && text == text_)
        return;
    text_ = text;
    ++changeCount_;
    viewEdited_ = false;
    settingView_ = true;
    QString view(text_.size(), Qt::Uninitialized);
    view.truncate(static_cast<qsizetype>(ToViewText(ViewOf(text_), reinterpret_cast<char16_t*>(view.data()))));
    setPlainText(view);
    settingView_ = false;
}

void MultiLineTextBox::SetManualDropMode(bool manual)
{
    manualDrop_ = manual;
}

void MultiLineTextBox::OnViewChanged()
{
    if (!settingView_) {
        viewEdited_ = true;
        ++changeCount_;
    }
}

void MultiLineTextBox::focusInEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusInEvent(event);
    emit GotFocus();
}

// In manual drop mode the base class is kept out of the drag entirely, so it
// neither moves the caret to the drop point nor inserts anything.

void MultiLineTextBox::dragEnterEvent(QDragEnterEvent* event)
{
    if (!manualDrop_)
        return QPlainTextEdit::dragEnterEvent(event);
    event->acceptProposedAction();
}

void MultiLineTextBox::dragMoveEvent(QDragMoveEvent* event)
{
    if (!manualDrop_)
        return QPlainTextEdit::dragMoveEvent(event);
    event->acceptProposedAction();
}

void MultiLineTextBox::dragLeaveEvent(QDragLeaveEvent* event)
{
    if (!manualDrop_)
        return QPlainTextEdit::dragLeaveEvent(event);
    event->accept();
}

void MultiLineTextBox::dropEvent(QDropEvent* event)
{
    if (!manualDrop_)
        return QPlainTextEdit::dropEvent(event);
    event->acceptProposedAction();
    emit OLEDragDrop(event->mimeData());
}
