/*
 * Implements the test desktop on top of two shared helpers and plain records. Hook calls go to the
 * HookChain and window procedure calls go to the WindowTable. Every other call appends to a public
 * vector or answers from a field the test set. A window exists only once AttachWindow has put it
 * in `windows`. ShowWindow, SetWindowPos, RegisterHotKey and PostMessageA refuse other non-null
 * handles. Hotkey rules are checked by scanning the recorded `hotkeys` history, with no separate
 * registry.
 */
#include "tests/support/fake_desktop.h"

#include <algorithm>

// The new window starts hidden, not topmost and with no show commands.
HWND FakeDesktop::AttachWindow()
{
    const HWND handle = windowProcedures_.Attach();
    windows[handle] = Window{};
    return handle;
}

LRESULT FakeDesktop::DeliverRecord(EVENTMSG& record)
{
    // The record is passed by address, so a test sees any change a hook makes to it.
    return hooks_.CallFirst(WH_JOURNALRECORD, HC_ACTION, 0, reinterpret_cast<LPARAM>(&record));
}

LRESULT FakeDesktop::DeliverMessage(MSG& msg, WPARAM removeFlag)
{
    return hooks_.CallFirst(WH_GETMESSAGE, HC_ACTION, removeFlag, reinterpret_cast<LPARAM>(&msg));
}

void FakeDesktop::CancelJournalHook()
{
    // Hooks go first; then WM_CANCELJOURNAL is queued for guiThreadId with a null window, as a
    // thread message.
    hooks_.RemoveAll(WH_JOURNALRECORD);
    posted.push_back(Posted{0, guiThreadId, WM_CANCELJOURNAL, 0, 0});
}

LRESULT FakeDesktop::SendToWindow(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return windowProcedures_.Deliver(window, msg, wParam, lParam);
}

HHOOK FakeDesktop::SetWindowsHookExA(int idHook, HOOKPROC proc, HINSTANCE module, DWORD threadId)
{
    // A refused install is still recorded, with handle 0.
    const HHOOK handle = refuseHooks ? 0 : hooks_.Install(idHook, proc);
    installs.push_back(Hook{handle, idHook, proc, module, threadId});
    return handle;
}

LRESULT FakeDesktop::CallNextHookEx(HHOOK hook, int nCode, WPARAM wParam, LPARAM lParam)
{
    // Nothing is forwarded: each call is only logged and answered with nextHookResult.
    nextHookCalls.push_back(NextHookCall{hook, nCode, wParam, lParam});
    return nextHookResult;
}

BOOL FakeDesktop::UnhookWindowsHookEx(HHOOK hook)
{
    unhooks.push_back(hook);
    // The handle is logged before removal, so failed unhooks appear in `unhooks` too.
    return hooks_.Remove(hook) ? 1 : 0;
}

HINSTANCE FakeDesktop::GetModuleHandleA(const char*)
{
    return Module();
}

DWORD FakeDesktop::GetCurrentThreadId()
{
    return guiThreadId;
}

SHORT FakeDesktop::GetAsyncKeyState(int virtualKey)
{
    keyStateQueries.push_back(virtualKey);
    // Only the high bit, down now, is ever set.
    return keysDown.count(virtualKey) != 0 ? static_cast<SHORT>(0x8000) : 0;
}

void FakeDesktop::keybd_event(BYTE virtualKey, BYTE scanCode, DWORD flags, ULONG_PTR extraInfo)
{
    keyEvents.push_back(KeyEvent{virtualKey, scanCode, flags, extraInfo});
}

UINT FakeDesktop::SendInput(UINT count, INPUT* inputs, int size)
{
    // A wrong size records neither key events nor a batch.
    if (size != static_cast<int>(sizeof(INPUT))) {
        return 0;
    }
    for (UINT i = 0; i < count; ++i) {
        // Every input is read as a keyboard input, whatever its type, and its key and scan code
        // are narrowed to a byte.
        const KEYBDINPUT& key = inputs[i].ki;
        keyEvents.push_back(KeyEvent{static_cast<BYTE>(key.wVk), static_cast<BYTE>(key.wScan), key.dwFlags,
                                     key.dwExtraInfo});
    }
    inputBatches.push_back(count);
    return count;
}

bool FakeDesktop::IsKeyPhysicallyDown(int virtualKey)
{
    return keysPhysicallyDown.count(virtualKey) != 0;
}

UINT FakeDesktop::DpiAtPoint(POINT point)
{
    dpiQueries.push_back(point);
    return dpi;
}

UINT FakeDesktop::MapVirtualKeyA(UINT code, UINT mapType)
{
    const auto found = scanCodes.find(code);
    // For example, 'C' with MAPVK_VK_TO_VSC gives 0x2E; an unlisted key or another map type gives
    // 0.
    return mapType == MAPVK_VK_TO_VSC && found != scanCodes.end() ? found->second : 0;
}

void FakeDesktop::Sleep(DWORD milliseconds)
{
    sleeps.push_back(milliseconds);
}

BOOL FakeDesktop::RegisterHotKey(HWND window, int id, UINT modifiers, UINT virtualKey)
{
    const bool idTaken = std::any_of(hotkeys.begin(), hotkeys.end(), [&](const Hotkey& hotkey) {
        return hotkey.result != 0 && !hotkey.unregistered && hotkey.window == window && hotkey.id == id;
    });
    // Fails for an unattached window, an id still live on that window, or a key in
    // keysHeldElsewhere; the attempt is recorded either way.
    const BOOL result = windows.count(window) != 0 && !idTaken && keysHeldElsewhere.count(virtualKey) == 0;
    hotkeys.push_back(Hotkey{window, id, modifiers, virtualKey, result});
    return result;
}

BOOL FakeDesktop::UnregisterHotKey(HWND window, int id)
{
    // A live registration is one that succeeded and was not yet unregistered, so a second
    // unregister returns 0.
    const auto registered = std::find_if(hotkeys.begin(), hotkeys.end(), [&](const Hotkey& hotkey) {
        return hotkey.result != 0 && !hotkey.unregistered && hotkey.window == window && hotkey.id == id;
    });
    if (registered == hotkeys.end()) {
        return 0;
    }
    registered->unregistered = true;
    return 1;
}

LONG_PTR FakeDesktop::GetWindowLongA(HWND window, int index)
{
    return windowProcedures_.WindowLong(window, index);
}

LONG_PTR FakeDesktop::SetWindowLongA(HWND window, int index, LONG_PTR newValue)
{
    return windowProcedures_.SetWindowLong(window, index, newValue);
}

LRESULT FakeDesktop::CallWindowProcA(WNDPROC previous, HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return WindowTable::CallPrevious(previous, window, msg, wParam, lParam);
}

BOOL FakeDesktop::ShowWindow(HWND window, int command)
{
    const auto found = windows.find(window);
    if (found == windows.end()) {
        return 0;
    }
    Window& state = found->second;
    // Returns the visibility before this call; any command but SW_HIDE shows the window.
    const BOOL wasVisible = state.visible ? 1 : 0;
    state.showCommands.push_back(command);
    state.visible = command != SW_HIDE;
    return wasVisible;
}

BOOL FakeDesktop::SetWindowPos(HWND window, HWND insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    placements.push_back(Placement{window, insertAfter, x, y, cx, cy, flags});
    const auto found = windows.find(window);
    if (found == windows.end()) {
        return 0;
    }
    if (insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST) {
        found->second.topmost = insertAfter == HWND_TOPMOST;
    }
    return 1;
}

BOOL FakeDesktop::PostMessageA(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // A null window means a thread message.
    if (window != 0 && windows.count(window) == 0) {
        return 0;
    }
    posted.push_back(Posted{window, guiThreadId, msg, wParam, lParam});
    return 1;
}

BOOL FakeDesktop::PostThreadMessageA(DWORD threadId, UINT msg, WPARAM wParam, LPARAM lParam)
{
    posted.push_back(Posted{0, threadId, msg, wParam, lParam});
    return 1;
}
