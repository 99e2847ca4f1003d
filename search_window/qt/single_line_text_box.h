// A single-line text box (the keyword box): the box's text is UTF-16 and may
// hold line breaks (a keyword copied from the clipboard often does); the text
// the program sets is exactly the text it reads back, CR LF, lone CR and lone
// LF included. The line edit shows a line break as a space.
#pragma once

#include <QLineEdit>
#include <QString>

class SingleLineTextBox : public QLineEdit {
    Q_OBJECT

public:
    explicit SingleLineTextBox(QWidget* parent = nullptr);

    const QString& Text() const { return text_; }
    void SetText(const QString& text);
    // Grows with every change of the text, by SetText or by the user.
    quint64 ChangeCount() const { return changeCount_; }

private:
    void OnViewChanged(const QString& viewText);

    // Always equal to the line edit's text once OnViewChanged has run.
    QString text_;
    bool settingView_ = false;
    quint64 changeCount_ = 0;
};
