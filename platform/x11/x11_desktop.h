// The desktop services on an X11 display: the window services and hooks kept
// by the backend-neutral bookkeeping, fed by the X server through XRecord
// (input records), XTest (synthesized keys) and key grabs (hotkeys).
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <map>
#include <memory>

#include "platform/desktop.h"
#include "platform/qt/qt_backend.h"
#include "platform/emulation/hook_chain.h"
#include "platform/emulation/message_queue.h"
#include "platform/emulation/window_table.h"
#include "platform/x11/hotkey_grabber.h"
#include "platform/x11/input_barrier.h"
#include "platform/x11/key_injector.h"
#include "platform/x11/key_state.h"
#include "platform/x11/keyboard_map.h"
#include "platform/x11/record_stream.h"
#include "platform/x11/x11_connection.h"
#include "platform/x11/x11_forward.h"

class X11Desktop final : public Desktop, public QtWindowAttacher {
public:
    // Null when the display cannot be opened.
    static std::unique_ptr<X11Desktop> Open();
    ~X11Desktop() override;

    HHOOK SetWindowsHookExA(int idHook, HOOKPROC proc, HINSTANCE module, DWORD threadId) override;
    LRESULT CallNextHookEx(HHOOK hook, int nCode, WPARAM wParam, LPARAM lParam) override;
    BOOL UnhookWindowsHookEx(HHOOK hook) override;
    HINSTANCE GetModuleHandleA(const char* moduleName) override;
    DWORD GetCurrentThreadId() override;

    SHORT GetAsyncKeyState(int virtualKey) override;
    void keybd_event(BYTE virtualKey, BYTE scanCode, DWORD flags, ULONG_PTR extraInfo) override;
    UINT SendInput(UINT count, INPUT* inputs, int size) override;
    bool IsKeyPhysicallyDown(int virtualKey) override;
    UINT MapVirtualKeyA(UINT code, UINT mapType) override;
    UINT DpiAtPoint(POINT point) override;
    void Sleep(DWORD milliseconds) override;

    BOOL RegisterHotKey(HWND window, int id, UINT modifiers, UINT virtualKey) override;
    BOOL UnregisterHotKey(HWND window, int id) override;
    LONG_PTR GetWindowLongA(HWND window, int index) override;
    LONG_PTR SetWindowLongA(HWND window, int index, LONG_PTR newValue) override;
    LRESULT CallWindowProcA(WNDPROC previous, HWND window, UINT msg, WPARAM wParam, LPARAM lParam) override;
    BOOL ShowWindow(HWND window, int command) override;
    BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) override;

    BOOL PostMessageA(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) override;
    BOOL PostThreadMessageA(DWORD threadId, UINT msg, WPARAM wParam, LPARAM lParam) override;

    HWND AttachWindow(QWidget& topLevel) override;
    // Waits for the keys this desktop injected.
    InputBarrier& InjectedKeysBarrier() { return injectedKeysBarrier_; }

    // The record context of the running journal hook, 0 when none runs.
    XResourceId RecordContext() const;

private:
    X11Desktop(X11Connection events, X11Connection queries);

    bool StartRecording();
    void StopRecording();
    void OnRecordedInput(const RecordedInput& input);
    void OnRecordingCancelled();
    void LetGoOfRecorder();

    // Null when the window is unknown or its widget is gone.
    QWidget* Widget(HWND window) const;

    HookChain hooks_;
    WindowTable windows_;
    std::map<HWND, QPointer<QWidget>> widgets_;
    // Drains of the message queue run on the Qt event loop in this context,
    // so none runs after the desktop is gone.
    QObject eventLoopContext_;
    MessageQueue queue_;
    DWORD guiThreadId_;
    DWORD journalThreadId_ = 0;

    // Queries and synthesized keys; never reads events.
    X11Connection queries_;
    // One map for the whole backend, kept current by the hotkey grabber: it
    // loads it from its own connection and reloads it on every keymap change
    // announced there. The injector, the key state and the record
    // translation only read it.
    KeyboardMap keyboard_;
    KeyState keys_;
    HotkeyGrabber hotkeys_;
    KeyInjector injector_;
    X11InputBarrier injectedKeysBarrier_;
    std::unique_ptr<RecordStream> recorder_;
};
