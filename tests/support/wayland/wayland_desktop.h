// Drives a headless Wayland session (with_sway, with_gnome_shell) as a
// person would, for the end-to-end tests: a native GTK window with a
// document (notes_window.py), and the seat's pointer and keyboard as virtual
// devices (virtual_input in sway, the test input extension in GNOME Shell),
// each step answered by the compositor before the next.
#pragma once

#include <QJsonObject>
#include <QPoint>
#include <QProcess>
#include <QString>
#include <QStringList>

// A virtual mouse and keyboard of the seat, driven by line commands
// ("move X Y", "press", "release", "key NAME...") that answer "ok".
class SeatInput {
public:
    virtual ~SeatInput() = default;

    // Presses the left button at `from`, moves to `to` in a few steps,
    // releases. True once the compositor has handled all of it.
    bool Drag(QPoint from, QPoint to);
    // Presses the keys in order and releases them in reverse (XKB names).
    bool Keys(const QStringList& names);

protected:
    virtual QString Command(const QString& line) = 0;
};

// The virtual mouse and keyboard of a wlroots compositor, for as long as the
// object lives. Made before the windows that should see them: a seat
// without them has no pointer or keyboard for its clients.
class VirtualInput final : public SeatInput {
public:
    VirtualInput();
    ~VirtualInput() override;

    bool Ready() const { return ready_; }

private:
    QString Command(const QString& line) override;

    QProcess process_;
    bool ready_ = false;
};

// The virtual mouse and keyboard inside GNOME Shell, made by the test input
// extension that with_gnome_shell enables.
class GnomeShellInput final : public SeatInput {
public:
    // The process whose window has the keyboard focus, or 0.
    qint64 FocusedProcess();
    // Any command of the extension (gnome_shell_test_input/extension.js);
    // its answer, empty when none came.
    QString Command(const QString& line) override;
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
