// The desktop services in a sway session: those of the X11 backend (the
// window goes through XWayland), with the hotkeys bound in sway itself, so
// that they work whichever program has the focus, and the topmost window
// made floating and sticky, which is how sway keeps a window above tiled
// ones (it ignores the X11 window state that asks for it).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/qt_backend.h"
#include "platform/wayland/sway_ipc.h"

class SwayDesktop final : public Desktop, public QtWindowAttacher {
public:
    // `inner` is the X11 backend's desktop, `windows` its window attacher
    // (part of it).
    SwayDesktop(std::unique_ptr<Desktop> inner, QtWindowAttacher& windows, std::unique_ptr<SwayIpc> sway);
    // Takes the bindings out of sway again.
    ~SwayDesktop() override;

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
    // Unmodified function keys are bound in sway; the binding posts the
    // WM_HOTKEY that the X11 key grab would.
    BOOL RegisterHotKey(HWND window, int id, UINT modifiers, UINT virtualKey) override;
    BOOL UnregisterHotKey(HWND window, int id) override;
    LONG_PTR GetWindowLongA(HWND window, int index) override;
    LONG_PTR SetWindowLongA(HWND window, int index, LONG_PTR newValue) override;
    LRESULT CallWindowProcA(WNDPROC previous, HWND window, UINT msg, WPARAM wParam, LPARAM lParam) override;
    BOOL ShowWindow(HWND window, int command) override;
    // HWND_TOPMOST also makes this program's windows floating and sticky,
    // shown without taking the focus.
    BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) override;
    BOOL PostMessageA(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) override;
    BOOL PostThreadMessageA(DWORD threadId, UINT msg, WPARAM wParam, LPARAM lParam) override;

    HWND AttachWindow(QWidget& topLevel) override;

private:
    struct BoundHotkey {
        HWND window;
        int id;
        UINT virtualKey;
        std::string key;  // as sway names it
    };
    std::string TagOf(int id) const;

    QtWindowAttacher& windows_;
    std::unique_ptr<Desktop> inner_;
    std::unique_ptr<SwayIpc> sway_;
    std::vector<BoundHotkey> bound_;
    bool keepAbove_ = false;  // this process's windows float, sticky
};
