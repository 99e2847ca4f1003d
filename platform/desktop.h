// The desktop services that the search window and the input hook call, under
// the names they have on the desktop the program was first written for. One
// backend implements them for real (platform/x11/, later platform/win32/);
// tests hand in a fake. The backend is handed to its users, never looked up.
#pragma once

#include <cstddef>
#include <cstring>

#include "platform/virtual_keys.h"
#include "platform/win_types.h"

class Desktop {
public:
    virtual ~Desktop() = default;

    // Hooks. WH_JOURNALRECORD with thread id 0 sees every mouse and key record
    // of the desktop; WH_GETMESSAGE on the GUI thread sees each message taken
    // off (PM_REMOVE) or peeked at (PM_NOREMOVE) from that thread's queue.
    // Returns 0 on failure.
    virtual HHOOK SetWindowsHookExA(int idHook, HOOKPROC proc, HINSTANCE module, DWORD threadId) = 0;
    virtual LRESULT CallNextHookEx(HHOOK hook, int nCode, WPARAM wParam, LPARAM lParam) = 0;
    virtual BOOL UnhookWindowsHookEx(HHOOK hook) = 0;
    virtual HINSTANCE GetModuleHandleA(const char* moduleName) = 0;
    virtual DWORD GetCurrentThreadId() = 0;

    // Key and button state as of the input record being delivered:
    // non-zero while the key or button is down.
    virtual SHORT GetAsyncKeyState(int virtualKey) = 0;

    // Synthesized keystrokes go to whatever window has the keyboard focus.
    virtual void keybd_event(BYTE virtualKey, BYTE scanCode, DWORD flags, ULONG_PTR extraInfo) = 0;
    // Keystrokes (INPUT_KEYBOARD records) sent in one go: nothing the user
    // types enters the input stream between them. Returns how many were sent.
    virtual UINT SendInput(UINT count, INPUT* inputs, int size) = 0;
    // Whether the user holds the key down on a keyboard right now, live;
    // keys that the program synthesized do not count. Takes the left/right
    // codes (VK_LSHIFT, VK_RMENU, VK_LWIN...).
    virtual bool IsKeyPhysicallyDown(int virtualKey) = 0;
    // MAPVK_VK_TO_VSC gives the set-1 scan code (VK_CONTROL 0x1D, 'C' 0x2E).
    virtual UINT MapVirtualKeyA(UINT code, UINT mapType) = 0;
    // Dots per inch of the monitor that shows the screen point: 96 at 100 %
    // scaling, 192 at 200 %.
    virtual UINT DpiAtPoint(POINT point) = 0;
    virtual void Sleep(DWORD milliseconds) = 0;

    // Windows, by the handle the front end got for its window.
    virtual BOOL RegisterHotKey(HWND window, int id, UINT modifiers, UINT virtualKey) = 0;
    // Gives the key back to the other programs; 0 when `id` is not registered.
    virtual BOOL UnregisterHotKey(HWND window, int id) = 0;
    virtual LONG_PTR GetWindowLongA(HWND window, int index) = 0;
    virtual LONG_PTR SetWindowLongA(HWND window, int index, LONG_PTR newValue) = 0;
    virtual LRESULT CallWindowProcA(WNDPROC previous, HWND window, UINT msg, WPARAM wParam, LPARAM lParam) = 0;
    virtual BOOL ShowWindow(HWND window, int command) = 0;
    virtual BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) = 0;

    // The GUI thread's message queue. Posted messages are taken off inside the
    // event loop: the get-message hooks see them first, then a message for a
    // window goes to that window's current procedure.
    virtual BOOL PostMessageA(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) = 0;
    virtual BOOL PostThreadMessageA(DWORD threadId, UINT msg, WPARAM wParam, LPARAM lParam) = 0;
};

// A plain byte copy; kept under its own name because the hook code copies
// records in and out of the addresses the hook hands it. <windows.h> has it.
#ifndef _WIN32
inline void RtlMoveMemory(void* destination, const void* source, std::size_t length)
{
    std::memmove(destination, source, length);
}
#endif
