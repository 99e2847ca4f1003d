// The desktop services on Windows. Window, key and hotkey services are the
// system's own. The hooks are kept by the backend-neutral hook chain: a
// journal record hook is refused on today's Windows, so the journal chain is
// fed from the low-level mouse and keyboard hooks, each event delivered as a
// journal record on the GUI thread; the get-message chain is fed by a real
// WH_GETMESSAGE hook on the GUI thread.
#pragma once

#include <memory>

#include "platform/desktop.h"
#include "platform/emulation/hook_chain.h"
#include "platform/win32/key_mirror.h"
#include "platform/win32/low_level_input.h"
#include "platform/win32/object_window.h"

class Win32Desktop final : public Desktop {
public:
    // Must be made on the GUI thread, whose message loop delivers the input
    // records. One desktop per process.
    Win32Desktop();
    ~Win32Desktop() override;

    Win32Desktop(const Win32Desktop&) = delete;
    Win32Desktop& operator=(const Win32Desktop&) = delete;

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

    // For tests: the system drops the low-level hooks without notice, as it
    // does with a hook that was too slow to answer.
    void DropLowLevelHooksSilently();
    // For tests: new low-level hooks replace the old ones at once, as when
    // the watchdog finds them gone; and how often that happened so far.
    void RearmLowLevelHooksNow();
    int LowLevelHookRearms() const;

private:
    bool StartInput();
    void StopInput();
    void DeliverRecords();
    bool HookGetMessage();
    void UnhookGetMessageUnlessUsed();

    // The receiver window's messages.
    friend struct ObjectWindow<Win32Desktop>;
    void AttachWindow(HWND window);
    LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK GetMessageHook(int nCode, WPARAM wParam, LPARAM lParam);

    DWORD guiThreadId_;
    // A message-only window of the GUI thread that receives the news of the
    // input thread; posted messages reach it inside modal loops too.
    HWND receiver_ = nullptr;
    HookChain hooks_;
    std::unique_ptr<LowLevelInput> input_;
    KeyMirror keys_;
    HHOOK getMessageHook_ = nullptr;

    static Win32Desktop* current_;
};
