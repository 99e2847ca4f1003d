// A multi-line text box (results and question bank): the box's text is UTF-16
// with CR LF as its line break, and the text the program sets is exactly the
// text it reads back, lone CR and lone LF included. The QPlainTextEdit is only
// the view of that text: its document turns every kind of line break into the
// same break, so the text cannot be read back from it unchanged.
#pragma once

#include <QPlainTextEdit>
#include <QString>

class QMimeData;

class MultiLineTextBox : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit MultiLineTextBox(QWidget* parent = nullptr);

    // The box's text. Free while the user has not edited the view since the
    // last SetText; after an edit the text is rebuilt once from the view, with
    // CR LF for every line break in it.
    const QString& Text() const;

    // Replaces the box's text and shows it from the top. Setting the text the
    // box already holds changes nothing, so the view keeps its scroll place.
    void SetText(const QString& text);

    // Grows with every change of the text, by SetText or by the user.
    quint64 ChangeCount() const { return changeCount_; }

    // In manual drop mode a drop on the box raises OLEDragDrop and inserts
    // nothing; otherwise the view takes dropped text like any editor.
    void SetManualDropMode(bool manual);

signals:
    void GotFocus();
    // The data object of a drop in manual drop mode; valid during the signal only.
    void OLEDragDrop(const QMimeData* data);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void OnViewChanged();

    // Authoritative unless viewEdited_ is set; then the view is.
    mutable QString text_;
    mutable bool viewEdited_ = false;
    bool settingView_ = false;
    bool manualDrop_ = false;
    quint64 changeCount_ = 0;
};
