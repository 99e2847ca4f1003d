// A desktop for tests: records what it is asked (hooks installed and
// removed, key states read, keys sent, hotkeys, window procedures, window
// visibility and placement, posted messages) and lets a test set the key
// state and call the installed hook procedures with records. The hooks and
// window procedures are kept by the same HookChain and WindowTable that the
// real backends use; the rest is bookkeeping only: it never sleeps, never
// touches a window and sends nothing anywhere.
#pragma once

#include <map>
#include <set>
#include <vector>

#include "platform/desktop.h"
#include "platform/emulation/hook_chain.h"
#include "platform/emulation/window_table.h"

class FakeDesktop final : public Desktop {
public:
    struct Hook {
        HHOOK handle;  // 0 when the installation was refused
        int idHook;
        HOOKPROC proc;
        HINSTANCE module;
        DWORD threadId;
    };
    struct NextHookCall {
        HHOOK hook;
        int nCode;
        WPARAM wParam;
        LPARAM lParam;
    };
    struct KeyEvent {
        BYTE virtualKey;
        BYTE scanCode;
        DWORD flags;
        ULONG_PTR extraInfo;
    };
    struct Hotkey {
        HWND window;
        int id;
        UINT modifiers;
        UINT virtualKey;
        BOOL result;
        bool unregistered = false;
    };
    struct Window {
        bool visible = false;
        bool topmost = false;
        std::vector<int> showCommands;
    };
    struct Placement {
        HWND window;
        HWND insertAfter;
        int x, y, cx, cy;
        UINT flags;
    };
    struct Posted {
        HWND window; // 0 for a thread message
        DWORD threadId;
        UINT msg;
        WPARAM wParam;
        LPARAM lParam;
    };

    // --- What a test sets ---
    std::set<int> keysDown;             // GetAsyncKeyState answers 0x8000 for these
    std::set<int> keysPhysicallyDown;   // IsKeyPhysicallyDown answers true for these
    UINT dpi = 96;                      // DpiAtPoint's answer everywhere
    bool refuseHooks = false;           // SetWindowsHookExA returns 0
    std::set<UINT> keysHeldElsewhere;   // RegisterHotKey fails for these keys
    LRESULT nextHookResult = 0;         // what CallNextHookEx returns
    DWORD guiThreadId = 0x1234;
    std::map<UINT, UINT> scanCodes{{VK_CONTROL, 0x1D}, {'C', 0x2E}, {VK_SHIFT, 0x2A}, {VK_MENU, 0x38},
                                   {VK_LSHIFT, 0x2A}, {VK_RSHIFT, 0x36}, {VK_LCONTROL, 0x1D},
                                   {VK_LMENU, 0x38}, {VK_RMENU, 0x38}, {VK_LWIN, 0x5B}, {VK_RWIN, 0x5C}};

    // --- What the desktop was asked ---
    std::vector<Hook> installs;         // every SetWindowsHookExA call, in order
    std::vector<HHOOK> unhooks;         // every UnhookWindowsHookEx argument
    std::vector<NextHookCall> nextHookCalls;
    std::vector<int> keyStateQueries;
    std::vector<KeyEvent> keyEvents;    // keybd_event and SendInput alike
    std::vector<std::size_t> inputBatches;  // how many keys each SendInput sent
    std::vector<POINT> dpiQueries;
    std::vector<DWORD> sleeps;
    std::vector<Hotkey> hotkeys;        // every RegisterHotKey call, in order
    std::map<HWND, Window> windows;
    std::vector<Placement> placements;
    std::vector<Posted> posted;

    // --- Driving the installed hooks as the desktop would ---
    // A new window of the desktop, with the default procedure.
    HWND AttachWindow();
    // How many hooks are in place now.
    std::size_t InstalledHookCount() const { return hooks_.Size(); }
    // The journal record hook gets `record` with HC_ACTION.
    LRESULT DeliverRecord(EVENTMSG& record);
    // The get-message hook sees `msg` taken off (PM_REMOVE) or peeked at.
    LRESULT DeliverMessage(MSG& msg, WPARAM removeFlag);
    // The desktop drops its journal hooks and posts WM_CANCELJOURNAL to the
    // thread that installed them.
    void CancelJournalHook();
    // Hands a message to the window's current procedure.
    LRESULT SendToWindow(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);

    static HINSTANCE Module() { return HandleFromNumber<HINSTANCE>(0x400000); }

    // --- Desktop ---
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

private:
    HookChain hooks_;
    WindowTable windowProcedures_;
};
