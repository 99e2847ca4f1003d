// Drives a headless Wayland session (with_sway) as a person would, for the
// end-to-end tests: a native GTK window with a document (notes_window.py),
// and the seat's pointer and keyboard as virtual devices (virtual_input),
// each step answered by the compositor before the next.
#pragma once

#include <QJsonObject>
#include <QPoint>
#include <QProcess>
#include <QString>
#include <QStringList>

// The virtual mouse and keyboard, for as long as the object lives. Made
// before the windows that should see them: a seat without them has no
// pointer or keyboard for its clients.
class VirtualInput {
public:
    VirtualInput();
    ~VirtualInput();

    bool Ready() const { return ready_; }
    // Presses the left button at `from`, moves to `to` in a few steps,
    // releases. True once the compositor has handled all of it.
    bool Drag(QPoint from, QPoint to);
    // Presses the keys in order and releases them in reverse (XKB names).
    bool Keys(const QStringList& names);

private:
    bool Command(const QString& line);

    QProcess process_;
    bool ready_ = false;
};

// A native GTK window filling the screen with `text`, for as long as the
// object lives.
class NotesWindow {
public:
    explicit NotesWindow(const QString& text);
    ~NotesWindow();

    bool Ready() const { return ready_; }
    qint64 ProcessId() const { return process_.processId(); }
    // The screen point halfway up line `line` (0 or 1), `column` characters in.
    QPoint CharacterAt(int line, int column) const;

private:
    QProcess process_;
    bool ready_ = false;
    QPoint lineStarts_[2];
    int characterWidth_ = 0;
};

// sway's view of the window of process `processId`: its node of the tree
// (with "focused", "sticky", ...) and "floating": true when it floats; an
// empty object when there is none.
QJsonObject SwayWindowOf(qint64 processId);
