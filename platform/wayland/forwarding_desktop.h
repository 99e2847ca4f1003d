// A desktop that hands every service to another one, the X11 backend's:
// the base of the Wayland sessions' desktops, which take over only the
// services their compositor does differently (hotkeys bound in the
// compositor or its shell, a window kept above by its own means).
#pragma once

#include <memory>

#include <string>

#include "platform/qt/qt_backend.h"

class ForwardingDesktop : public Desktop, public QtWindowAttacher {
public:
    // `inner` is the X11 backend's desktop, `windows` its window attacher
    // (part of it).
    ForwardingDesktop(std::unique_ptr<Desktop> inner, QtWindowAttacher& windows);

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

protected:
    Desktop& Inner() { return *inner_; }

private:
    std::unique_ptr<Desktop> inner_;
    QtWindowAttacher& windows_;
};

// The name of an unmodified function key as the desktops' key bindings
// write it ("F7"), or empty for any other key.
std::string FunctionKeyName(UINT modifiers, UINT virtualKey);
