// Drives a headless Wayland session (with_sway, with_kwin, with_gnome_shell)
// as a person would, for the end-to-end tests: a native GTK window with a
// document (notes_window.py), and the seat's pointer and keyboard as virtual
// devices (virtual_input in sway, fake_input in KWin, the test input
// extension in GNOME Shell), each step answered by the compositor before the
// next.
#pragma once

#include <gtest/gtest.h>

#include <QJsonObject>
#include <QPoint>
#include <QProcess>
#include <QString>
#include <QStringList>

#include "tests/support/fake_desktop.h"

// A virtual mouse and keyboard of the seat, driven by line commands
// ("move X Y", "press", "release", "key NAME...") that answer "ok".
class SeatInput {
public:
    virtual ~SeatInput() = default;

    // Presses the left button at `from`, moves to `to` in `steps` even
    // steps, releases. True once the compositor has handled all of it.
    bool Drag(QPoint from, QPoint to, int steps = 8);
    // Presses the keys in order and releases them in reverse (XKB names).
    bool Keys(const QStringList& names);
    // One command; its answer, empty when none came.
    virtual QString Command(const QString& line) = 0;
};

// The virtual mouse and keyboard of a wlroots compositor or of KWin, for as
// long as the object lives. Made before the windows that should see them: a
// seat without them has no pointer or keyboard for its clients. On wlroots
// compositors they are virtual devices of the seat; on KWin, input through
// KDE's fake-input protocol (the session must trust fake_input:
// with_kwin --trust).
class VirtualInput final : public SeatInput {
public:
    enum class Protocol { WlrootsVirtualDevices, KdeFakeInput };
    explicit VirtualInput(Protocol protocol = Protocol::WlrootsVirtualDevices);
    ~VirtualInput() override;
    // What the session's compositor offers: sway (with_sway names its IPC
    // socket) the virtual devices, KWin fake input.
    static Protocol ProtocolOfThisSession();

    bool Ready() const { return ready_; }
    QString Command(const QString& line) override;

private:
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
    // Whether the window has the keyboard focus, as GTK knows it.
    bool HasFocus();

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

// Whether the first message posted on `desktop`, waited for with a deadline,
// is the WM_HOTKEY of hotkey `id`, key `virtualKey`, for `window`, as the
// X11 key grab posts it.
testing::AssertionResult FirstPostedIsHotkey(const FakeDesktop& desktop, HWND window, int id, UINT virtualKey);
