#include "search_window/qt/single_line_text_box.h"

#include <algorithm>
#include <limits>

namespace {

// The inserted stretch of an edit, found as what lies between the longest
// common start and the longest common end of the old and the new text.
struct Insertion {
    qsizetype start;
    qsizetype length;
};

Insertion InsertedStretch(QStringView before, QStringView after)
{
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype prefix = 0;
    while (prefix < shorter && before[prefix] == after[prefix])
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < shorter - prefix && before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    return {prefix, after.size() - prefix - suffix};
}

// A line break the user typed or pasted reads as CR LF, whatever it was in
// the source: CR LF, lone CR, lone LF, or a Unicode line or paragraph separator.
QString WithCrLfBreaks(QStringView text)
{
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar unit = text[i];
        const bool isBreak = unit == u'\r' || unit == u'\n' || unit == QChar::LineSeparator
                             || unit == QChar::ParagraphSeparator;
        if (!isBreak) {
            result.append(unit);
            continue;
        }
        if (unit == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        result.append(u"\r\n");
    }
    return result;
}

} // namespace

SingleLineTextBox::SingleLineTextBox(QWidget* parent)
    : QLineEdit(parent)
{
    // The line edit holds the whole text; its default limit would cut a long
    // keyword at 32,767 units.
    setMaxLength(std::numeric_limits<int>::max());
    connect(this, &QLineEdit::textChanged, this, &SingleLineTextBox::OnViewChanged);
}

// Setting the text the box already holds leaves the caret and selection alone.
void SingleLineTextBox::SetText(const QString& text)
{
    if (text == text_)
        return;
    text_ = text;
    ++changeCount_;
    settingView_ = true;
    setText(text);
    settingView_ = false;
}

// An edit by the user (typing, pasting, dropping, undo). Only the inserted
// stretch has its line breaks turned into CR LF, so breaks the program set
// elsewhere in the text stay as they were.
void SingleLineTextBox::OnViewChanged(const QString& viewText)
{
    if (settingView_)
        return;
    ++changeCount_;
    const Insertion inserted = InsertedStretch(text_, viewText);
    const QStringView insertedText = QStringView(viewText).mid(inserted.start, inserted.length);
    const QString normalized = WithCrLfBreaks(insertedText);
    if (normalized == insertedText) {
        text_ = viewText;
        return;
    }
    text_ = viewText.left(inserted.start) + normalized + viewText.mid(inserted.start + inserted.length);
    // The line edit offers no hook before a paste or drop lands, so the breaks
    // are rewritten afterwards. Done as an undoable edit, an undo would bring
    // the raw breaks back and this rewrite would run again; setText instead
    // ends the undo history there.
    const int cursorAfterInsertion = static_cast<int>(inserted.start + normalized.size());
    settingView_ = true;
    setText(text_);
    setCursorPosition(cursorAfterInsertion);
    settingView_ = false;
}
